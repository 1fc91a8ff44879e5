// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "scene/RgbPicture.h"

namespace q8 {

// Pictures above this many pixels (8192 x 8192, 192 MiB of RGB) are refused
// rather than decoded, whatever their header claims.
inline constexpr uint64_t kMaxJpegPixels = uint64_t{8192} * 8192;

// Decodes the JPEG stream at the start of `stream`; bytes after the stream's
// end are ignored. A corrupt, truncated or oversized stream gives an empty
// picture. Rows come out bottom-up (see RgbPicture). With `neededSide` above
// 0 the picture is decoded at a reduced scale (1/8 to 8/8) where that keeps
// each side at least `neededSide` pixels (or its full size when smaller), so
// that a large picture meant for a small texture costs little memory.
RgbPicture DecodeJpeg(std::span<const uint8_t> stream, int neededSide = 0);

// Decodes the JPEG stream that begins at byte `offset` of the file at `path`,
// reading at most `maxLength` bytes of it. The file is read piece by piece as
// far as the stream goes, never whole. Pipes and devices are refused.
RgbPicture DecodeJpegFileAt(const std::string& path, uint64_t offset,
                            std::size_t maxLength = std::numeric_limits<std::size_t>::max(),
                            int neededSide = 0);

// Decodes a whole JPEG file.
inline RgbPicture DecodeJpegFile(const std::string& path) {
    return DecodeJpegFileAt(path, 0);
}

}  // namespace q8
