// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MallocArray.h"

namespace q8 {

// A decoded picture: three bytes (R, G, B) per pixel, rows packed without
// padding and stored bottom-up (row 0 is the bottom of the picture), the
// order glTexImage2D and glDrawPixels expect with an unpack alignment of 1.
// No pixels means no picture.
struct RgbPicture {
    int width = 0;
    int height = 0;
    MallocArray<uint8_t> pixels;

    bool empty() const { return !pixels; }
    std::size_t byteCount() const { return static_cast<std::size_t>(width) * height * 3; }
    const uint8_t* pixel(int x, int y) const {
        return pixels.get() + (static_cast<std::size_t>(y) * width + x) * 3;
    }
};

}  // namespace q8
