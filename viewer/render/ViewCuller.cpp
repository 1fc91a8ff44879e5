// SPDX-License-Identifier: MIT
#include "render/ViewCuller.h"

#include <algorithm>
#include <cmath>

namespace q8 {

namespace {
constexpr double kMargin = 1e-5;
}  // namespace

// An empty box takes its first point as both corners; later points widen each axis on its own.
void Box3f::Add(const Point3f& p) {
    if (Empty()) {
        lo = hi = p;
        return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Column-major product a times b: entry (row r, column c) sits at index 4c + r.
Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b) {
    Matrix4d m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[4 * k + r] * b[4 * c + k];
            m[4 * c + r] = sum;
        }
    return m;
}

Sight ViewCuller::Test(const Box3f& box, const Matrix4d& placement, double minPixels) const {
    if (box.Empty()) return Sight::Outside;
    const Matrix4d m = Multiply(clip_, placement);
    // Bit i set when a corner lies beyond plane i; a plane all eight corners
    // lie beyond hides the box.
    unsigned beyondAll = 0x3F;
    // Stays true only while every corner lies in front of the eye (w above 0); only then is the
    // size test made.
    bool inFront = true;
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Bits 0, 1 and 2 of i choose hi or lo on x, y and z, so that i = 5 is (hi.x, lo.y, hi.z).
    for (int i = 0; i < 8; ++i) {
        const double px = (i & 1) ? box.hi.x : box.lo.x;
        const double py = (i & 2) ? box.hi.y : box.lo.y;
        const double pz = (i & 4) ? box.hi.z : box.lo.z;
        const double x = m[0] * px + m[4] * py + m[8] * pz + m[12];
        const double y = m[1] * px + m[5] * py + m[9] * pz + m[13];
        const double z = m[2] * px + m[6] * py + m[10] * pz + m[14];
        const double w = m[3] * px + m[7] * py + m[11] * pz + m[15];
        // GL clips in single precision: a corner counts as beyond a plane
        // only by more than its rounding could make up.
        const double e = w + kMargin * std::abs(w);
        // With w = 1, e is 1.00001: x = -2 sets bit 1, but x = -1.000001 sets none.
        const unsigned beyond = (x < -e ? 1u : 0u) | (x > e ? 2u : 0u) | (y < -e ? 4u : 0u) |
                                (y > e ? 8u : 0u) | (z < -e ? 16u : 0u) | (z > e ? 32u : 0u);
        beyondAll &= beyond;
        if (w <= 0) {
            inFront = false;
            continue;
        }
        const double sx = x / w, sy = y / w;
        // Corner 0 seeds the extent; the extent is used only when every corner was in front.
        if (i == 0) {
            x0 = x1 = sx;
            y0 = y1 = sy;
        } else {
            x0 = std::min(x0, sx);
            x1 = std::max(x1, sx);
            y0 = std::min(y0, sy);
            y1 = std::max(y1, sy);
        }
    }
    if (beyondAll != 0) return Sight::Outside;
    // Screen coordinates span 2 across the viewport, so a span of 0.01 at width_ 800 is 4 pixels;
    // both axes must fall under minPixels, and a minPixels of 0 or less turns the test off.
    if (inFront && minPixels > 0 && (x1 - x0) * width_ / 2 < minPixels && (y1 - y0) * height_ / 2 < minPixels)
        return Sight::Tiny;
    return Sight::Visible;
}

}  // namespace q8
