// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <memory>
#include <string>

namespace q8 {

class COrviMaterial;
class IPlatform;

// A material library opened for showing: names, colour swatches and the
// pictures at their decoded size. It keeps its own copy of the library, so
// pictures decode without a GL context and the scene's textures stay as
// they are.
class LibraryPreviews {
  public:
    explicit LibraryPreviews(IPlatform& platform);
    ~LibraryPreviews();

    // True when the library at `path` loaded; when not, the user is told why.
    bool Open(const std::string& path);
    const std::string& Path() const { return path_; }

    int MaterialCount() const;
    // The name in the index record; "№ n" when it has none.
    QString MaterialName(int i) const;
    bool IsEmptySlot(int i) const;
    // The diffuse colour; invalid for an empty slot.
    QColor Swatch(int i) const;
    // The material's picture, or a null image.
    QImage Picture(int i) const;
    // The swatch with the picture's thumbnail beside it.
    QIcon Icon(int i, int size) const;
    // The parameters as lines of text.
    QString Description(int i) const;

    int PictureCount() const;
    QString PictureName(int k) const;
    // The picture through the first material that shows it; null when none does.
    QImage PictureByIndex(int k) const;

  private:
    IPlatform& platform_;
    std::unique_ptr<COrviMaterial> library_;
    std::string path_;
    bool open_ = false;
};

}  // namespace q8
