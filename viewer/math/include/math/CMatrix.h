// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "math/Point3d.h"

namespace q8 {

// 16 doubles in OpenGL's column order: element index = 4 * column + row,
// translation in elements 12, 13 and 14.
using Matrix4d = std::array<double, 16>;

// Stateless 3-D arithmetic on caller-owned matrices and points.
class CMatrix {
  public:
    virtual ~CMatrix() = default;

    void Transpose(Matrix4d& m) const;
    void DivideTranslation(Matrix4d& m, double divisor) const;
    // `out` may alias `in`: the input is read whole first.
    void TransformPoint(const Matrix4d& m, const Point3d& in, Point3d& out) const;
    // Gauss-Jordan with full pivoting; false when singular (dst then unusable).
    int Invert(const Matrix4d& src, Matrix4d& dst) const;
    // Angle of (x, y) in radians, in [0, 2*pi).
    double PlaneAngle(double x, double y) const;
    int Normalize(Point3d& v) const;
    // Angles (degrees) that turn +z onto v under rotate(-second, z) then rotate(-first, x).
    int DirectionAngles(Point3d v, double& first, double& second) const;
    Point3d* Cross(const Point3d& a, const Point3d& b, Point3d* out) const;
    int TriangleNormal(const Point3d& p1, const Point3d& p2, const Point3d& p3, Point3d& normal) const;
    int IsMirroring(const Matrix4d& m) const;
    // a × b, the matrix glMultMatrixd(b) leaves after a; `out` may alias either.
    void Multiply(const Matrix4d& a, const Matrix4d& b, Matrix4d& out) const;
    // Turn by `degrees` about `axis` (right-handed), the matrix glRotated
    // multiplies by; the identity when the axis has no length.
    void Rotation(double degrees, Point3d axis, Matrix4d& m) const;
    // The viewing transform from eye, target and up, the matrix gluLookAt
    // multiplies by; singular when the view is parallel to up or has no length.
    void LookAt(const Point3d& eye, const Point3d& target, const Point3d& up, Matrix4d& m) const;
};

// Inline: loading computes one normal for every flat triangle.
inline int CMatrix::Normalize(Point3d& v) const {
    const double length = Length(v);
    if (length < 1e-29) return 0;
    v = v / length;
    return 1;
}

inline Point3d* CMatrix::Cross(const Point3d& a, const Point3d& b, Point3d* out) const {
    *out = q8::Cross(a, b);
    return out;
}

inline int CMatrix::TriangleNormal(const Point3d& p1, const Point3d& p2, const Point3d& p3,
                                   Point3d& normal) const {
    Cross(p2 - p1, p3 - p1, &normal);
    Normalize(normal);  // a degenerate triangle keeps its near-zero normal
    return 1;
}

}  // namespace q8
