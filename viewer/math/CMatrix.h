#pragma once

#include <array>

namespace q8 {

// 16 doubles in OpenGL's column order: element index = 4 * column + row,
// translation in elements 12, 13 and 14.
using Matrix4d = std::array<double, 16>;

struct Point3d {
    double x = 0.0, y = 0.0, z = 0.0;
};

// Drawing data: GL takes single precision, and half the bytes load and draw faster.
struct Point3f {
    float x = 0.f, y = 0.f, z = 0.f;
};

inline Point3f ToFloat(const Point3d& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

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
    // Turn by `degrees` about `axis` (right-handed), the matrix glRotated
    // multiplies by; the identity when the axis has no length.
    void Rotation(double degrees, Point3d axis, Matrix4d& m) const;
    // The viewing transform from eye, target and up, the matrix gluLookAt
    // multiplies by; singular when the view is parallel to up or has no length.
    void LookAt(const Point3d& eye, const Point3d& target, const Point3d& up, Matrix4d& m) const;
};

}  // namespace q8
