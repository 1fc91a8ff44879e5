// SPDX-License-Identifier: MIT
#include "math/CMatrix.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace q8 {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr int kN = 4;
// Row r, column c sits at element 4*c + r. For example, row 1, column 3 is element 13, the y
// translation.
inline double& at(Matrix4d& a, int r, int c) {
    return a[kN * c + r];
}
}  // namespace

void CMatrix::Transpose(Matrix4d& m) const {
    // c starts at r + 1, so each pair above the diagonal is swapped exactly once and never swapped
    // back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) std::swap(m[4 * c + r], m[4 * r + c]);
}

void CMatrix::DivideTranslation(Matrix4d& m, double divisor) const {
    // Only the translation is divided; the 3 x 3 part and m[15] are unchanged.
    m[12] /= divisor;
    m[13] /= divisor;
    m[14] /= divisor;
}

void CMatrix::TransformPoint(const Matrix4d& m, const Point3d& in, Point3d& out) const {
    const Point3d p = in;
    out.x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    out.y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    out.z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
}

int CMatrix::Invert(const Matrix4d& src, Matrix4d& a) const {
    a = src;
    // For each step k, rowOf and colOf record which row and column were swapped into the pivot
    // position, so the final loop can undo the swaps.
    int rowOf[kN];
    int colOf[kN];
    for (int k = 0; k < kN; ++k) {
        double big = at(a, k, k);
        rowOf[k] = k;
        colOf[k] = k;
        // Full pivoting: the whole remaining k..3 block is searched for the entry of largest
        // magnitude.
        for (int c = k; c < kN; ++c)
            for (int r = k; r < kN; ++r)
                if (std::fabs(at(a, r, c)) > std::fabs(big)) {
                    big = at(a, r, c);
                    rowOf[k] = r;
                    colOf[k] = c;
                }
        if (const int p = rowOf[k]; p > k)
            for (int c = 0; c < kN; ++c) {
                // The row moved out is negated; the undo loop below negates on the other side when
                // it swaps back.
                const double hold = -at(a, k, c);
                at(a, k, c) = at(a, p, c);
                at(a, p, c) = hold;
            }
        if (const int p = colOf[k]; p > k)
            for (int r = 0; r < kN; ++r) {
                const double hold = -at(a, r, k);
                at(a, r, k) = at(a, r, p);
                at(a, r, p) = hold;
            }
        // A pivot below 1e-35 in magnitude counts as singular, and `a` is left partly reduced.
        if (std::fabs(big) < 1e-35) return 0;
        // In-place elimination: the pivot column is scaled by -1/big, the other entries are
        // updated from it, the pivot row is divided by big, and the pivot becomes 1/big.
        for (int r = 0; r < kN; ++r)
            if (r != k) at(a, r, k) /= -big;
        for (int r = 0; r < kN; ++r)
            if (r != k)
                for (int c = 0; c < kN; ++c)
                    if (c != k) at(a, r, c) = at(a, r, k) * at(a, k, c) + at(a, r, c);
        for (int c = 0; c < kN; ++c)
            if (c != k) at(a, k, c) /= big;
        at(a, k, k) = 1.0 / big;
    }
    // Swaps are undone in reverse order with rows and columns exchanged. Step kN-1 is skipped
    // because its search covers only its own diagonal entry.
    for (int k = kN - 2; k >= 0; --k) {
        if (const int p = rowOf[k]; p > k)
            for (int r = 0; r < kN; ++r) {
                const double hold = at(a, r, k);
                at(a, r, k) = -at(a, r, p);
                at(a, r, p) = hold;
            }
        if (const int p = colOf[k]; p > k)
            for (int c = 0; c < kN; ++c) {
                const double hold = at(a, k, c);
                at(a, k, c) = -at(a, p, c);
                at(a, p, c) = hold;
            }
    }
    return 1;
}

double CMatrix::PlaneAngle(double x, double y) const {
    double angle = std::atan2(y, x);
    // Angles within 1e-8 of zero snap to 0, so a tiny negative angle gives 0 rather than nearly
    // 2*pi. For (0, -1), atan2 gives -pi/2, which becomes 3*pi/2.
    if (std::fabs(angle) < 1e-8) return 0.0;
    while (angle < 0.0) angle += kTwoPi;
    return angle;
}

int CMatrix::DirectionAngles(Point3d v, double& first, double& second) const {
    first = 0.0;
    second = 0.0;
    if (!Normalize(v)) return 0;
    const double h = std::hypot(v.x, v.y);
    const double pi = std::numbers::pi;
    // When v is almost along z, the heading is undefined and is fixed at pi. Example: v = (1, 0,
    // 0) gives second = -pi/2 and first = pi/2 - pi, so both are -90 degrees.
    second = h < 1e-8 ? pi : -pi / 2 - PlaneAngle(v.x, v.y);
    first = pi / 2 - PlaneAngle(-h, v.z);
    first = first / pi * 180.0;
    second = second / pi * 180.0;
    return 1;
}

void CMatrix::Rotation(double degrees, Point3d axis, Matrix4d& m) const {
    // The identity is set first, so an axis without length returns it unchanged.
    m = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (!Normalize(axis)) return;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1.0 - c;
    const double x = axis.x, y = axis.y, z = axis.z;
    // Axis-angle form with t = 1 - cos. At 90 degrees about z, m[1] = 1 and m[4] = -1, so x turns
    // onto y.
    m[0] = t * x * x + c;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[4] = t * x * y - s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z + s * x;
    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = t * z * z + c;
}

void CMatrix::LookAt(const Point3d& eye, const Point3d& target, const Point3d& up, Matrix4d& m) const {
    Point3d f = target - eye;
    Normalize(f);
    Point3d s, u;
    Cross(f, up, &s);
    Normalize(s);
    Cross(s, f, &u);
    // The rows of the rotation are s, u and -f, written in column order.
    m = {s.x, u.x, -f.x, 0, s.y, u.y, -f.y, 0, s.z, u.z, -f.z, 0, 0, 0, 0, 1};
    m[12] = -Dot(s, eye);
    m[13] = -Dot(u, eye);
    // The sign is positive because the third row is -f.
    m[14] = Dot(f, eye);
}

int CMatrix::IsMirroring(const Matrix4d& m) const {
    Point3d o, x, y, z;
    // Subtracting the image of the origin removes translation; a negative triple product of the
    // mapped axes means the handedness flips.
    TransformPoint(m, {0, 0, 0}, o);
    TransformPoint(m, {1, 0, 0}, x);
    TransformPoint(m, {0, 1, 0}, y);
    TransformPoint(m, {0, 0, 1}, z);
    return Dot(q8::Cross(x - o, y - o), z - o) < 0.0 ? 1 : 0;
}

void CMatrix::Multiply(const Matrix4d& a, const Matrix4d& b, Matrix4d& out) const {
    // Results accumulate in a local matrix, so `out` may alias a or b.
    Matrix4d m{};
    for (std::size_t c = 0; c < 4; ++c)
        for (std::size_t r = 0; r < 4; ++r)
            for (std::size_t k = 0; k < 4; ++k) m[4 * c + r] += a[4 * k + r] * b[4 * c + k];
    out = m;
}

}  // namespace q8
