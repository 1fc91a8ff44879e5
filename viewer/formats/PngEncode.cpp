// SPDX-License-Identifier: MIT
#include "formats/PngEncode.h"

#include <png.h>

#include "platform/AtomicSave.h"
#include "scene/RgbPicture.h"

namespace q8 {

namespace {

// The rows handed to libpng: three bytes a pixel, or four of which the
// fourth is skipped.
enum class PixelBytes { kRgb, kRgbx };

// How hard zlib and the row filters work.
enum class Effort {
    kSmallest,
    // A render, not an archive: the fastest zlib level writes it in a fraction
    // of the default's time for a somewhat larger file. One row filter instead
    // of trying all five on every row saves more time still, and on renders
    // (flat colours, smooth shading) the file even comes out smaller.
    kFast,
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in here.
bool WriteRows(std::vector<uint8_t>* out, int width, int height, png_bytep* rows, PixelBytes pixels,
               Effort effort) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    if (effort == Effort::kFast) {
        png_set_compression_level(png, 1);
        png_set_filter(png, 0, PNG_FILTER_SUB);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (pixels == PixelBytes::kRgbx) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const RgbPicture& picture) {
    std::vector<uint8_t> bytes;
    if (picture.empty() || picture.width <= 0 || picture.height <= 0) return bytes;
    // The picture is stored bottom-up.
    std::vector<png_bytep> rows(static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(picture.pixel(0, picture.height - 1 - y));
    if (!WriteRows(&bytes, picture.width, picture.height, rows.data(), PixelBytes::kRgb, Effort::kSmallest))
        bytes.clear();
    return bytes;
}

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.pixels.data()) + static_cast<std::size_t>(y) * image.width * 4;
    std::vector<uint8_t> bytes;
    return WriteRows(&bytes, image.width, image.height, rows.data(), PixelBytes::kRgbx, Effort::kFast) &&
           SaveFileAtomically(path, bytes);
}

}  // namespace q8
