#include "pictures/JpegDecoder.h"

#include <turbojpeg.h>

#include <memory>

#include "pictures/FileRange.h"

namespace q8 {
namespace {

struct TurboJpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpegHandle = std::unique_ptr<void, TurboJpegDeleter>;

// Warnings (a truncated stream among them) fail the decode; progressive
// streams with absurd scan counts are cut short instead of decoded for ages.
constexpr int kDecodeFlags = TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

RgbPicture DecodeJpeg(std::span<const uint8_t> stream) {
    if (stream.empty()) return {};
    const TurboJpegHandle handle(tjInitDecompress());
    if (!handle) return {};
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    const auto size = static_cast<unsigned long>(stream.size());
    if (tjDecompressHeader3(handle.get(), stream.data(), size, &width, &height, &subsampling, &colourSpace) !=
        0) {
        return {};
    }
    // Checked before anything is allocated for the pixels.
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxJpegPixels) {
        return {};
    }
    RgbPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = AllocateUninitialised<uint8_t>(picture.byteCount());
    if (!picture.pixels) return {};
    if (tjDecompress2(handle.get(), stream.data(), size, picture.pixels.get(), width, 0, height, TJPF_RGB,
                      kDecodeFlags) != 0) {
        return {};
    }
    return picture;
}

RgbPicture DecodeJpegFileAt(const std::string& path, uint64_t offset, std::size_t maxLength) {
    FileBytes file;
    if (!ReadFileRange(path, offset, maxLength, file)) return {};
    return DecodeJpeg(file.bytes());
}

}  // namespace q8
