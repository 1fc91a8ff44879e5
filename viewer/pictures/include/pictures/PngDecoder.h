// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>

#include "scene/RgbPicture.h"

namespace q8 {

// Decodes a PNG stream into RGB rows bottom-up (see RgbPicture); alpha is
// dropped and grey, palette and 16-bit pictures come out as 8-bit RGB. A
// corrupt or truncated stream, or one whose header claims more than
// `maxPixels` pixels, gives an empty picture.
RgbPicture DecodePng(std::span<const uint8_t> stream, uint64_t maxPixels);

// Decodes PNG or JPEG bytes, told apart by their signature; empty for anything else.
RgbPicture DecodePicture(std::span<const uint8_t> bytes, uint64_t maxPixels);

}  // namespace q8
