// SPDX-License-Identifier: MIT
#include "pictures/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "pictures/JpegDecoder.h"

namespace q8 {

RgbPicture DecodePng(std::span<const uint8_t> stream, uint64_t maxPixels) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // The simplified API needs the struct zeroed and its version set before any read call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, stream.data(), stream.size())) return {};
    // The header's size is checked before any pixel memory is had.
    if (image.width == 0 || image.height == 0 || uint64_t{image.width} * image.height > maxPixels) {
        // Once begin_read has succeeded, libpng holds state, so every early return frees it first.
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGB;
    RgbPicture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels = AllocateUninitialised<uint8_t>(picture.byteCount());
    if (!picture.pixels) {
        png_image_free(&image);
        return {};
    }
    // A negative stride writes the rows bottom-up.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // A negative stride starts at the buffer's last row, so the file's top row lands at the end;
    // for a width of 10 the stride is 30, passed as -30.
    if (!png_image_finish_read(&image, nullptr, picture.pixels.get(), -stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return picture;
}

RgbPicture DecodePicture(std::span<const uint8_t> bytes, uint64_t maxPixels) {
    // The eight-byte PNG signature; a JPEG is told by its first two bytes, FF D8.
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
        return DecodePng(bytes, maxPixels);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        // While decoding, only kMaxJpegPixels bounds the work; maxPixels is checked afterwards, on
        // the decoded size.
        RgbPicture picture = DecodeJpeg(bytes);
        if (uint64_t{static_cast<uint64_t>(picture.width)} * static_cast<uint64_t>(picture.height) >
            maxPixels)
            return {};
        return picture;
    }
    // Any other start, or too few bytes to tell, gives an empty picture.
    return {};
}

}  // namespace q8
