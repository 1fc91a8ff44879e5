// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;

namespace q8 {

class LibraryPreviews;

// The library dialog as a browser: the materials (name, colour swatch and
// picture) and the pictures of a library, with a large preview and the
// parameters of the selected entry. It changes nothing.
class CListWallDlgWidget : public QDialog {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Библиотека материалов";
    static constexpr const char* kMaterialsLabel = "Материалы";
    static constexpr const char* kPicturesLabel = "Изображения";
    static constexpr const char* kCloseText = "Закрыть";

    explicit CListWallDlgWidget(const LibraryPreviews& library, QWidget* parent = nullptr);

    QListWidget* Materials() const { return materials_; }
    QListWidget* Pictures() const { return pictures_; }
    QLabel* Preview() const { return preview_; }
    QLabel* Details() const { return details_; }

  private:
    void ShowMaterial(int i);
    void ShowPicture(int k);
    void ShowImage(const QImage& image);

    const LibraryPreviews& library_;
    QListWidget* materials_ = nullptr;
    QListWidget* pictures_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* details_ = nullptr;
};

}  // namespace q8
