// SPDX-License-Identifier: MIT
#include "materials/LibraryFiles.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "pictures/FileRange.h"
#include "pictures/JpegDecoder.h"

namespace q8 {

bool DiskLibraryFiles::ReadRange(const std::string& extension, uint64_t offset, std::size_t maxLength,
                                 FileBytes& out) const {
    // The extension is appended directly to the base path, so ".lml" reads base path + ".lml";
    // ReadFileRange decides how the range is clipped and when it fails.
    return ReadFileRange(basePath_ + extension, offset, maxLength, out);
}

bool DiskLibraryFiles::Exists(const std::string& extension) const {
    return CanOpenFile(basePath_ + extension);
}

RgbPicture DiskLibraryFiles::DecodePicture(uint64_t offset, int neededSide) const {
    // The length is unbounded, so the decoder may read the JPEG stream from `offset` to wherever
    // it ends in ".lbl".
    return DecodeJpegFileAt(basePath_ + ".lbl", offset, std::numeric_limits<std::size_t>::max(), neededSide);
}

const std::span<const uint8_t>* MemoryLibraryFiles::File(const std::string& extension) const {
    // The table order matches the slots of files_, so slot i holds the file named kExtensions[i].
    // Matching is exact: ".IML" finds nothing and gives null.
    static const char* const kExtensions[] = {".iml", ".ibl", ".lml", ".lbl"};
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (extension == kExtensions[i]) return &files_[i];
    }
    return nullptr;
}

bool MemoryLibraryFiles::ReadRange(const std::string& extension, uint64_t offset, std::size_t maxLength,
                                   FileBytes& out) const {
    const std::span<const uint8_t>* file = File(extension);
    // An offset equal to the size is accepted and yields an empty read that returns true; only an
    // offset beyond the end fails.
    if (file == nullptr || offset > file->size()) return false;
    // This cannot underflow because offset <= size was checked. Example: size 100, offset 40,
    // maxLength 1000 gives length 60.
    const std::size_t length = std::min<std::size_t>(file->size() - offset, maxLength);
    MallocArray<uint8_t> data = AllocateUninitialised<uint8_t>(length);
    if (!data) return false;
    // The copy is skipped for zero length, so an empty span's data pointer is never handed to
    // memcpy.
    if (length > 0) std::memcpy(data.get(), file->data() + offset, length);
    out.data = std::move(data);
    out.size = length;
    return true;
}

bool MemoryLibraryFiles::Exists(const std::string& extension) const {
    return File(extension) != nullptr;
}

RgbPicture MemoryLibraryFiles::DecodePicture(uint64_t offset, int neededSide) const {
    // Slot 3 is ".lbl" in the order that File uses.
    const std::span<const uint8_t>& lbl = files_[3];
    // Unlike ReadRange, an offset equal to the size fails here and returns an empty picture
    // without decoding.
    if (offset >= lbl.size()) return {};
    return DecodeJpeg(lbl.subspan(static_cast<std::size_t>(offset)), neededSide);
}

}  // namespace q8
