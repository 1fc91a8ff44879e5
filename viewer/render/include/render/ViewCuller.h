// SPDX-License-Identifier: MIT
#pragma once

#include "math/CMatrix.h"

namespace q8 {

// An axis-aligned box in a body's own coordinates; lo above hi when empty.
struct Box3f {
    Point3f lo{1.f, 1.f, 1.f}, hi{0.f, 0.f, 0.f};
    bool Empty() const { return lo.x > hi.x || lo.y > hi.y || lo.z > hi.z; }
    void Add(const Point3f& p);
};

// a × b of two matrices in OpenGL's column order.
Matrix4d Multiply(const Matrix4d& a, const Matrix4d& b);

// How much of a box a frame can show.
enum class Sight { Outside, Tiny, Visible };

// Tells which bodies a frame cannot show, from the matrix that takes scene
// coordinates to clip coordinates (projection × model-view) and the size of
// the window in pixels. A box is outside only when all its corners lie
// beyond one plane of the view volume, so nothing that shows a pixel is ever
// left out, whether the eye is outside the box or inside it.
class ViewCuller {
  public:
    ViewCuller(const Matrix4d& clip, int width, int height) : clip_(clip), width_(width), height_(height) {}

    // `placement` takes the box's coordinates to the scene's. Tiny: the box
    // lies in front of the eye and spans under `minPixels` across and up
    // the window (never with a `minPixels` of 0).
    Sight Test(const Box3f& box, const Matrix4d& placement, double minPixels) const;

  private:
    Matrix4d clip_;
    int width_, height_;
};

}  // namespace q8
