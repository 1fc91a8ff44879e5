// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace q8 {

struct RgbPicture;

// The picture as the bytes of an RGB PNG file, top row first as PNG has
// it; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const RgbPicture& picture);

}  // namespace q8
