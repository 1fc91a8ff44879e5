// SPDX-License-Identifier: MIT
#include "pictures/JpegDecoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>

// jpeglib.h needs size_t and FILE declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include "platform/FileBytes.h"

namespace q8 {
namespace {

// Progressive streams with absurd scan counts are cut short instead of
// decoded for ages.
constexpr int kMaxScans = 500;
constexpr std::size_t kReadChunk = 64 * 1024;

// libjpeg reports errors by longjmp; warnings (a truncated stream among them)
// fail the decode as well.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void FailDecode(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

void FailOnWarning(j_common_ptr cinfo, int level) {
    if (level < 0) FailDecode(cinfo);
}

void Silent(j_common_ptr) {}

void LimitScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) FailDecode(cinfo);
}

// Feeds the decoder from a file in chunks, so that only the bytes of the
// stream it actually reads are read, however large the file.
struct FileSource {
    jpeg_source_mgr pub;
    int fd;
    uint64_t next;  // file offset of the next chunk
    uint64_t end;   // no byte at or beyond this offset is read
    JOCTET buffer[kReadChunk];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillFromFile(j_decompress_ptr cinfo) {
    auto* source = reinterpret_cast<FileSource*>(cinfo->src);
    const auto want = static_cast<std::size_t>(std::min<uint64_t>(kReadChunk, source->end - source->next));
    const ssize_t got = want == 0 ? 0 : ReadFullyAt(source->fd, source->buffer, want, source->next);
    if (got <= 0) FailDecode(reinterpret_cast<j_common_ptr>(cinfo));  // the stream ends early
    source->next += static_cast<uint64_t>(got);
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void SkipInFile(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    auto* source = reinterpret_cast<FileSource*>(cinfo->src);
    const auto skip = static_cast<std::size_t>(count);
    if (skip <= source->pub.bytes_in_buffer) {
        source->pub.next_input_byte += skip;
        source->pub.bytes_in_buffer -= skip;
        return;
    }
    source->next = std::min<uint64_t>(source->end, source->next + (skip - source->pub.bytes_in_buffer));
    source->pub.bytes_in_buffer = 0;
}

// The smallest scale M/8 at which both sides keep at least `neededSide`
// pixels (or their full size when smaller); 8/8 when no side is needed.
int ScaleNumerator(int width, int height, int neededSide) {
    if (neededSide <= 0) return 8;
    const auto scaled = [](int side, int m) { return (side * m + 7) / 8; };
    for (int m = 1; m < 8; ++m) {
        if (scaled(width, m) >= std::min(width, neededSide) &&
            scaled(height, m) >= std::min(height, neededSide))
            return m;
    }
    return 8;
}

// Decodes from the source already set on `cinfo`. No object with a destructor
// lives in this frame: a longjmp leaves it.
bool Decode(jpeg_decompress_struct& cinfo, ErrorManager& errors, int neededSide, RgbPicture& out) {
    uint8_t* volatile pixels = nullptr;
    if (setjmp(errors.jump) != 0) {
        std::free(pixels);
        return false;
    }
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    // Checked before anything is allocated for the pixels.
    const uint64_t width = cinfo.image_width, height = cinfo.image_height;
    if (width == 0 || height == 0 || width * height > kMaxJpegPixels) return false;
    cinfo.out_color_space = JCS_RGB;
    cinfo.scale_num =
        static_cast<unsigned>(ScaleNumerator(static_cast<int>(width), static_cast<int>(height), neededSide));
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    const std::size_t rowBytes = std::size_t{cinfo.output_width} * 3;
    pixels = static_cast<uint8_t*>(std::malloc(rowBytes * cinfo.output_height));
    if (pixels == nullptr) FailDecode(reinterpret_cast<j_common_ptr>(&cinfo));
    while (cinfo.output_scanline < cinfo.output_height) {
        // Rows go bottom-up.
        JSAMPROW row = pixels + rowBytes * (cinfo.output_height - 1 - cinfo.output_scanline);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    out.pixels = MallocArray<uint8_t>(pixels);
    return true;
}

// Sets up a decompressor, lets `attachSource` give it its bytes, decodes.
template <class AttachSource>
RgbPicture DecodeFrom(int neededSide, AttachSource attachSource) {
    ErrorManager errors{};
    jpeg_decompress_struct cinfo{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = FailDecode;
    errors.pub.emit_message = FailOnWarning;
    errors.pub.output_message = Silent;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    RgbPicture picture;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        cinfo.progress = &progress;
        attachSource(cinfo);
        if (!Decode(cinfo, errors, neededSide, picture)) picture = RgbPicture{};
    }
    jpeg_destroy_decompress(&cinfo);
    return picture;
}

}  // namespace

RgbPicture DecodeJpeg(std::span<const uint8_t> stream, int neededSide) {
    if (stream.empty()) return {};
    return DecodeFrom(neededSide, [&](jpeg_decompress_struct& cinfo) {
        jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
    });
}

RgbPicture DecodeJpegFileAt(const std::string& path, uint64_t offset, std::size_t maxLength, int neededSide) {
    const UniqueFd file = OpenRegularFile(path);
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0) return {};
    const auto fileSize = static_cast<uint64_t>(st.st_size);
    if (offset >= fileSize) return {};
    auto source = std::make_unique<FileSource>();
    source->pub.init_source = InitSource;
    source->pub.fill_input_buffer = FillFromFile;
    source->pub.skip_input_data = SkipInFile;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = TermSource;
    source->fd = file.get();
    source->next = offset;
    source->end = offset + std::min<uint64_t>(fileSize - offset, maxLength);
    return DecodeFrom(neededSide, [&](jpeg_decompress_struct& cinfo) { cinfo.src = &source->pub; });
}

}  // namespace q8
