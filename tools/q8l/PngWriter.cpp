// SPDX-License-Identifier: MIT
#include "PngWriter.h"

#include <png.h>

#include <vector>

#include "platform/AtomicSave.h"
#include "platform/FileBytes.h"

namespace q8 {

namespace {

void WriteToFd(png_structp png, png_bytep data, png_size_t length) {
    const int fd = *static_cast<int*>(png_get_io_ptr(png));
    if (!WriteFully(fd, data, length)) png_error(png, "write failed");
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp: nothing with a destructor lives in here.
bool WriteRows(int fd, int width, int height, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &fd, WriteToFd, NoFlush);
    // A render, not an archive: the fastest zlib level writes it in a fraction
    // of the default's time for a somewhat larger file. One row filter instead
    // of trying all five on every row saves more time still, and on renders
    // (flat colours, smooth shading) the file even comes out smaller.
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows carry a fourth byte to skip
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(image.pixels.data()) + static_cast<std::size_t>(y) * image.width * 4;
    return SaveFileAtomically(path,
                              [&](int fd) { return WriteRows(fd, image.width, image.height, rows.data()); });
}

}  // namespace q8
