// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/GlSurface.h"

namespace q8 {

struct RgbPicture;

// The picture as the bytes of an RGB PNG file, top row first as PNG has
// it; empty when it cannot be encoded.
std::vector<uint8_t> EncodePng(const RgbPicture& picture);

// Writes a rendered RGBA image (rows top-down) as an RGB PNG, atomically (see
// SaveFileAtomically), made for speed rather than size; false when it cannot.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace q8
