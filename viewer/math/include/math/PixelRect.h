// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// A rectangle of client pixels.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

}  // namespace q8
