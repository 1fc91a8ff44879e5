// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "materials/LibraryRecords.h"
#include "scene/RgbPicture.h"

namespace q8 {

class LibraryFiles;

// Material pictures are drawn at most this many pixels along either side.
inline constexpr int kMaxTextureSide = 128;

// How opening a library ended: the file at fault and what is wrong with it.
enum class LibraryResult {
    Ok,
    NoExtension,      // the path names no file of a library
    NoMaterialIndex,  // ".iml"
    BadMaterialIndex,
    NoPictureIndex,  // ".ibl"
    BadPictureIndex,
    NoParameters,  // ".lml"
    NoPictures,    // ".lbl"
};

// One material library: four files sharing a base path. The two index files
// are read by OpenLibrary; material parameters (".lml") and pictures (".lbl")
// are read on first use. Everything handed out (MAT_PARAM, pictures) is owned
// here and lives until the library is destroyed, so holders must drop their
// pointers when the library goes.
class COrviMaterial {
  public:
    // The messages for a library or one of its files that is not there, with its name.
    static constexpr const char* kLibraryNotFoundFormat = "Библиотека материалов не найдена!\r\n%1";
    static constexpr const char* kMissingFileFormat = "Библиотеке материалов нехватает файла:\r\n%1";

    // Brings a decoded material picture to the size it is drawn at.
    using PictureFitter = std::function<void(RgbPicture&)>;

    // Without a fitter pictures keep their decoded size. The document's
    // libraries fit with GLU (render/FitTextureSize): their pictures must then
    // be loaded while a GL context is current.
    explicit COrviMaterial(PictureFitter fitPicture = {});
    ~COrviMaterial();
    COrviMaterial(const COrviMaterial&) = delete;
    COrviMaterial& operator=(const COrviMaterial&) = delete;

    // Loads the indexes of the library that `path` names (any of its four
    // files, or its base path with some extension).
    LibraryResult Open(const std::string& path);
    // The same over files from elsewhere (held in memory, say); `basePath`
    // names them in messages.
    LibraryResult Open(const std::string& basePath, std::unique_ptr<LibraryFiles> files);
    // Open as 1 on success and 0 on failure.
    int OpenLibrary(const std::string& path);
    int OpenLibrary(const std::string& basePath, std::unique_ptr<LibraryFiles> files);
    // The user's message for a library that did not open, naming the file at
    // fault; empty for Ok and for a path without an extension, which fails silently.
    std::string OpenFailureMessage(LibraryResult result) const;
    // The base path + ".iml".
    std::string IndexFileName() const;

    // 1 when the parameters of material `i` (0-based) are available, reading
    // them on first use; 0 for an empty slot, an index beyond the library or
    // parameters the ".lml" file does not hold.
    int LoadMaterial(int i);
    // Decodes and fits the picture of material `i` on first use; 1 when the
    // material has a decoded picture afterwards.
    int LoadMaterialPicture(int i);
    // LoadMaterial, then LoadMaterialPicture; the result of LoadMaterial.
    int LoadMaterialAndPicture(int i);
    // Decodes a whole JPEG file, unfitted; empty when it cannot be decoded.
    static RgbPicture LoadBackgroundPicture(const std::string& file);

    int MaterialCount() const { return static_cast<int>(materials_.size()); }
    int PictureCount() const { return static_cast<int>(pictures_.size()); }
    // The loaded parameters of material `i`, or null.
    const MAT_PARAM* Material(int i) const;
    // The decoded picture of material `i`, or null.
    const RgbPicture* MaterialPicture(int i) const;

    const std::vector<MAT_IDX>& MaterialIndex() const { return materials_; }
    const std::vector<PIC_IDX>& PictureIndex() const { return pictures_; }
    const MAT_LIB_HEADER& MaterialHeader() const { return materialHeader_; }
    const PIC_LIB_HEADER& PictureHeader() const { return pictureHeader_; }

  private:
    LibraryResult ReadIndexes();
    std::string FileName(const std::string& extension) const { return basePath_ + extension; }
    // The 0-based picture of material `i`, or -1 when it has none.
    int PictureSlotOf(int i) const;

    PictureFitter fitPicture_;
    std::vector<MAT_IDX> materials_;
    std::vector<PIC_IDX> pictures_;
    MAT_LIB_HEADER materialHeader_;
    PIC_LIB_HEADER pictureHeader_;
    std::string basePath_;
    std::unique_ptr<LibraryFiles> files_;
};

}  // namespace q8
