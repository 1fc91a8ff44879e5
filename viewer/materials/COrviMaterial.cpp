// SPDX-License-Identifier: MIT
#include "materials/COrviMaterial.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

#include "materials/LibraryFiles.h"
#include "pictures/JpegDecoder.h"
#include "platform/MessageFormat.h"

namespace q8 {
namespace {

// Returned as they stand by OpenFailureMessage for a material index and a picture index whose
// header is short or lacks its magic.
constexpr const char* kBadMaterialIndex = "Неверныйй формат библиотеки материалов!";
constexpr const char* kBadPictureIndex = "Неправильный формат библиотеки материалов!";

// Everything before the last dot of the file name. Only the file name counts:
// folders such as ".config" or "my.libs" keep their dots.
std::optional<std::string> BasePath(const std::string& path) {
    // Only '/' separates folders here. For example, "/a/my.libs/lib" has its dot before the slash
    // and gets nullopt, while "/x/lib.iml" gives "/x/lib".
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    return path.substr(0, dot);
}

// Index files announcing more records are read up to this many: no library
// comes near it, and a huge count in a sparse file cannot drive the memory up.
constexpr std::size_t kMaxIndexRecords = std::size_t{1} << 20;

// kCannotOpen is returned when a range cannot be read, and kBadFormat when the header is short or
// its magic is missing.
enum class IndexRead { kOk, kCannotOpen, kBadFormat };

// Reads an index file: its header, then as many of the records it announces
// as the file holds whole (a negative count announces none), at most
// kMaxIndexRecords.
template <class Header, class Record>
IndexRead ReadIndexFile(const LibraryFiles& files, const std::string& extension, Header& header,
                        std::vector<Record>& records) {
    FileBytes head;
    if (!files.ReadRange(extension, 0, Header::kSize, head)) return IndexRead::kCannotOpen;
    if (head.size != Header::kSize) return IndexRead::kBadFormat;
    std::memcpy(header.bytes.data(), head.data.get(), Header::kSize);
    if (!header.hasMagic(Header::kMagic)) return IndexRead::kBadFormat;

    // A negative count becomes 0 and a larger one is capped, so the requested range stays bounded.
    const std::size_t announced = std::min<std::size_t>(std::max(header.count(), 0), kMaxIndexRecords);
    FileBytes body;
    if (!files.ReadRange(extension, Header::kSize, announced * Record::kSize, body))
        return IndexRead::kCannotOpen;
    // Records are counted from the bytes actually read, so a partial trailing record is dropped.
    // For example, with 10 announced records of 16 bytes and only 100 bytes present, 6 records are
    // kept.
    records = std::vector<Record>(body.size / Record::kSize);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::memcpy(records[i].bytes.data(), body.data.get() + i * Record::kSize, Record::kSize);
    }
    return IndexRead::kOk;
}

}  // namespace

// The fitter is applied once to each picture that decodes, and may be empty.
COrviMaterial::COrviMaterial(PictureFitter fitPicture) : fitPicture_(std::move(fitPicture)) {}

COrviMaterial::~COrviMaterial() = default;

// This collapses the detailed result to 1 for Ok and 0 for any failure.
int COrviMaterial::OpenLibrary(const std::string& path) {
    return Open(path) == LibraryResult::Ok ? 1 : 0;
}

int COrviMaterial::OpenLibrary(const std::string& basePath, std::unique_ptr<LibraryFiles> files) {
    return Open(basePath, std::move(files)) == LibraryResult::Ok ? 1 : 0;
}

// Without an extension the lists and base path are emptied. The previous files_ is left as it was.
LibraryResult COrviMaterial::Open(const std::string& path) {
    const std::optional<std::string> base = BasePath(path);
    if (!base) {
        materials_.clear();
        pictures_.clear();
        basePath_.clear();
        return LibraryResult::NoExtension;
    }
    return Open(*base, std::make_unique<DiskLibraryFiles>(*base));
}

// Earlier records, with their loaded parameters and decoded pictures, are dropped before the new
// indexes are read.
LibraryResult COrviMaterial::Open(const std::string& basePath, std::unique_ptr<LibraryFiles> files) {
    materials_.clear();
    pictures_.clear();
    basePath_ = basePath;
    files_ = std::move(files);
    return ReadIndexes();
}

// The checks run in order: material index, picture index, then the parameter and picture files.
// The first failure is returned, and lists read before it stay filled.
LibraryResult COrviMaterial::ReadIndexes() {
    switch (ReadIndexFile(*files_, ".iml", materialHeader_, materials_)) {
        case IndexRead::kOk:
            break;
        case IndexRead::kCannotOpen:
            return LibraryResult::NoMaterialIndex;
        case IndexRead::kBadFormat:
            return LibraryResult::BadMaterialIndex;
    }
    switch (ReadIndexFile(*files_, ".ibl", pictureHeader_, pictures_)) {
        case IndexRead::kOk:
            break;
        case IndexRead::kCannotOpen:
            return LibraryResult::NoPictureIndex;
        case IndexRead::kBadFormat:
            return LibraryResult::BadPictureIndex;
    }
    if (!files_->Exists(".lml")) return LibraryResult::NoParameters;
    if (!files_->Exists(".lbl")) return LibraryResult::NoPictures;
    return LibraryResult::Ok;
}

// Ok and NoExtension give an empty message. The final return covers values outside the enum.
std::string COrviMaterial::OpenFailureMessage(LibraryResult result) const {
    switch (result) {
        case LibraryResult::Ok:
        case LibraryResult::NoExtension:
            return "";
        case LibraryResult::NoMaterialIndex:
            return FormatMessage(kLibraryNotFoundFormat, {FileName(".iml")});
        case LibraryResult::BadMaterialIndex:
            return kBadMaterialIndex;
        case LibraryResult::NoPictureIndex:
            return FormatMessage(kMissingFileFormat, {FileName(".ibl")});
        case LibraryResult::BadPictureIndex:
            return kBadPictureIndex;
        case LibraryResult::NoParameters:
            return FormatMessage(kMissingFileFormat, {FileName(".lml")});
        case LibraryResult::NoPictures:
            return FormatMessage(kMissingFileFormat, {FileName(".lbl")});
    }
    return "";
}

std::string COrviMaterial::IndexFileName() const {
    return FileName(".iml");
}

// Parameters are read lazily from offset i times the record size in ".lml" and kept in the record,
// so later calls return 1 without reading. Empty slots always give 0.
int COrviMaterial::LoadMaterial(int i) {
    if (i < 0 || i >= MaterialCount()) return 0;
    MAT_IDX& record = materials_[i];
    if (record.isEmptySlot()) return 0;
    if (record.param) return 1;
    // A ".lml" file too short for this material leaves it missing.
    FileBytes file;
    if (!files_->ReadRange(".lml", uint64_t(i) * MAT_PARAM::kSize, MAT_PARAM::kSize, file) ||
        file.size != MAT_PARAM::kSize) {
        return 0;
    }
    record.param = std::make_unique<MAT_PARAM>();
    std::memcpy(record.param->bytes.data(), file.data.get(), MAT_PARAM::kSize);
    return 1;
}

int COrviMaterial::LoadMaterialPicture(int i) {
    const int k = PictureSlotOf(i);
    if (k < 0) return 0;
    PIC_IDX& record = pictures_[k];
    // decodeFailed remembers a failed or unreadable picture, so it is not decoded again on every
    // bind. A negative offset counts as failed.
    if (record.picture.empty() && !record.decodeFailed) {
        // The stream is read from its offset only as far as it goes, so a
        // broken picture costs no more than the bytes the decoder looked at.
        if (record.offset() >= 0) {
            record.picture = files_->DecodePicture(static_cast<uint64_t>(record.offset()), kMaxTextureSide);
        }
        record.decodeFailed = record.picture.empty();
        if (!record.decodeFailed && fitPicture_) fitPicture_(record.picture);
    }
    return record.picture.empty() ? 0 : 1;
}

// The order matters: PictureSlotOf needs the parameters loaded first. The picture's own result is
// ignored.
int COrviMaterial::LoadMaterialAndPicture(int i) {
    const int loaded = LoadMaterial(i);
    LoadMaterialPicture(i);
    return loaded;
}

// Decoded on each call, without the library's files or cache.
RgbPicture COrviMaterial::LoadBackgroundPicture(const std::string& file) {
    return DecodeJpegFile(file);
}

// Null for an index out of range or a material not yet loaded.
const MAT_PARAM* COrviMaterial::Material(int i) const {
    return i >= 0 && i < MaterialCount() ? materials_[i].param.get() : nullptr;
}

const RgbPicture* COrviMaterial::MaterialPicture(int i) const {
    const int k = PictureSlotOf(i);
    return k >= 0 && !pictures_[k].picture.empty() ? &pictures_[k].picture : nullptr;
}

// Picture numbers start at 1. For example, picture number 3 with five pictures gives slot 2, while
// 0 or a number above the count gives -1.
int COrviMaterial::PictureSlotOf(int i) const {
    const MAT_PARAM* param = Material(i);
    if (param == nullptr) return -1;
    const int32_t number = param->pictureNumber();
    return number >= 1 && number <= PictureCount() ? number - 1 : -1;
}

}  // namespace q8
