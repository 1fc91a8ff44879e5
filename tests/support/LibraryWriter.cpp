// SPDX-License-Identifier: MIT
#include "LibraryWriter.h"

#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace q8::test {
namespace {

constexpr std::size_t kMagicSize = 13;
constexpr uint32_t kStalePointer = 0xDEADBEEF;  // what a writer's memory left in pointer slots

// The magic goes into a 13-byte field padded with NUL bytes. A 12-character magic such as the
// default ones gets exactly one NUL; a longer text is cut at 13 bytes with no terminator.
void PutMagic(ByteWriter& w, const std::string& magic) {
    Bytes text(kMagicSize, 0);
    std::copy_n(magic.begin(), std::min(magic.size(), kMagicSize), text.begin());
    w.raw(text);
}

// A text name in the uninterpreted 32 leading bytes of an index record.
void PutName(ByteWriter& w, const std::string& name) {
    // Copying at most 31 characters keeps at least one NUL at the end of the 32-byte field.
    Bytes text(32, 0);
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 31), text.begin());
    w.raw(text);
}

void PutColour(ByteWriter& w, const std::array<float, 3>& c) {
    w.put(c[0]).put(c[1]).put(c[2]);
}

// Each picture's offset is the running total of the sizes of the streams before it. For sizes 100
// and 250 the offsets are 0 and 100. An override replaces only its own entry; later entries still
// follow the true running total.
std::vector<int32_t> StreamOffsets(const std::vector<PictureSpec>& pictures) {
    std::vector<int32_t> offsets;
    int32_t at = 0;
    for (const PictureSpec& p : pictures) {
        offsets.push_back(p.offsetOverride.value_or(at));
        at += static_cast<int32_t>(p.jpeg.size());
    }
    return offsets;
}

}  // namespace

// A pitch of 0 tells TurboJPEG that rows are packed at width*3 bytes. The encoded bytes are copied
// out before tjFree, and the handle is destroyed before the throw, so a failure releases both.
Bytes EncodeJpeg(int width, int height, const Bytes& topDownRgb, int quality) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, topDownRgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size,
                                   TJSAMP_444, quality, 0);
    // On failure the copied range is empty, whatever size holds.
    Bytes out(jpeg, jpeg + (failed ? 0 : size));
    tjFree(jpeg);
    tjDestroy(handle);
    if (failed) throw std::runtime_error("cannot encode a JPEG picture");
    return out;
}

// Integer division rounds the split down: with height 5, rows 0 and 1 are top and rows 2 to 4 are
// bottom.
Bytes TwoBandJpeg(int width, int height, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom) {
    Bytes rgb;
    for (int y = 0; y < height; ++y) {
        const std::array<uint8_t, 3>& colour = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x) rgb.insert(rgb.end(), colour.begin(), colour.end());
    }
    return EncodeJpeg(width, height, rgb);
}

Bytes SolidJpeg(int width, int height, std::array<uint8_t, 3> rgb) {
    return TwoBandJpeg(width, height, rgb, rgb);
}

Bytes LibraryWriter::indexOfMaterials() const {
    ByteWriter w;
    PutMagic(w, materialMagic);
    // The header is magic, 7 zero bytes, the count and 64 zero bytes. The count can be overridden
    // so that it disagrees with the number of records written after it.
    w.zeros(7).put(materialCountOverride.value_or(static_cast<int32_t>(materials.size()))).zeros(64);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        PutName(w, "Material " + std::to_string(i + 1));
        w.put(materials[i].state).put(kStalePointer);
    }
    return w.bytes();
}

Bytes LibraryWriter::indexOfPictures() const {
    ByteWriter w;
    PutMagic(w, pictureMagic);
    // Unlike the material index, this header has no 64-byte pad after the count.
    w.zeros(7).put(pictureCountOverride.value_or(static_cast<int32_t>(pictures.size())));
    const std::vector<int32_t> offsets = StreamOffsets(pictures);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        PutName(w, "picture" + std::to_string(i + 1) + ".jpg");
        // Each offset is the stream's start within the ".lbl" data written by pictureData.
        w.put(offsets[i]).zeros(8).put(int32_t{4096}).put(int32_t{4096}).put(kStalePointer);
    }
    return w.bytes();
}

Bytes LibraryWriter::materialParameters() const {
    ByteWriter w;
    for (const MaterialSpec& m : materials) {
        PutColour(w, m.ambient);
        PutColour(w, m.diffuse);
        PutColour(w, m.specular);
        PutColour(w, m.emission);
        w.put(m.repeatLengthU).put(m.repeatLengthV).put(m.shiftU).put(m.shiftV);
        // The picture number follows 32 zero bytes and refers to pictures by 1-based position, as
        // MaterialSpec documents.
        w.put(m.shininess).put(m.transparency).zeros(32).put(m.picture).zeros(8);
    }
    return w.bytes();
}

Bytes LibraryWriter::pictureData() const {
    ByteWriter w;
    // Streams are concatenated with nothing between them, which is what makes StreamOffsets'
    // running total land on each stream's first byte.
    for (const PictureSpec& p : pictures) w.raw(p.jpeg);
    return w.bytes();
}

void LibraryWriter::save(const std::string& basePath) const {
    WriteFile(basePath + ".iml", indexOfMaterials());
    WriteFile(basePath + ".ibl", indexOfPictures());
    WriteFile(basePath + ".lml", materialParameters());
    WriteFile(basePath + ".lbl", pictureData());
}

// The stream is checked only after the write, so a failure to open and a failure to write both end
// in the same exception.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace q8::test
