// SPDX-License-Identifier: MIT
#include "math/CWV.h"

#include <algorithm>
#include <cmath>

namespace q8 {

namespace {
// Corners are reordered so that x0 <= x1 and y0 <= y1.
RectD Normalised(const RectD& r) {
    return {std::min(r.x0, r.x1), std::min(r.y0, r.y1), std::max(r.x0, r.x1), std::max(r.y0, r.y1)};
}
}  // namespace

CWV::CWV() : window_{-1, -1, 1, 1}, viewport_{-1, -1, 1, 1} {
    Update();
}

void CWV::SetWindow(const RectD& window) {
    window_ = Normalised(window);
    Update();
}

void CWV::SetViewport(const RectD& viewport) {
    viewport_ = Normalised(viewport);
    Update();
}

void CWV::Update() {
    // Extents at or below about float epsilon fall back to scale 1.
    constexpr double kTiny = 1.1920929e-7;
    const double ww = window_.x1 - window_.x0, wh = window_.y1 - window_.y0;
    kx_ = std::fabs(ww) > kTiny ? (viewport_.x1 - viewport_.x0) / ww : 1.0;
    // Subtracting y1 from y0 makes ky_ negative, so window y runs down the screen.
    ky_ = std::fabs(wh) > kTiny ? (viewport_.y0 - viewport_.y1) / wh : 1.0;
    // The smaller magnitude is used for both axes so the whole window fits without distortion;
    // each axis keeps its own sign.
    const double k = std::fabs(kx_) < std::fabs(ky_) ? std::fabs(kx_) : std::fabs(ky_);
    kx_ = std::copysign(k, kx_);
    ky_ = std::copysign(k, ky_);
    // The window centre maps to the viewport centre. Example: window (-1, -1, 1, 1) and viewport
    // (0, 0, 200, 100) give k = 50, ox = 100, oy = 50.
    ox_ = (viewport_.x0 + viewport_.x1 - (window_.x0 + window_.x1) * kx_) / 2;
    oy_ = (viewport_.y0 + viewport_.y1 - (window_.y0 + window_.y1) * ky_) / 2;
}

}  // namespace q8
