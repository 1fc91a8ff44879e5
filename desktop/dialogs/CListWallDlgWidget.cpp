// SPDX-License-Identifier: MIT
#include "CListWallDlgWidget.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogCommon.h"
#include "LibraryPreviews.h"

namespace q8 {

namespace {
// Each list icon is twice this wide, so it is 48 by 24 pixels.
constexpr int kIconSide = 24;
constexpr int kPreviewSide = 160;
}  // namespace

CListWallDlgWidget::CListWallDlgWidget(const LibraryPreviews& library, QWidget* parent)
    : QDialog(parent), library_(library) {
    // The title shows only the file name of the library path, without its folders.
    const QString file = QFileInfo(QString::fromStdString(library.Path())).fileName();
    setWindowTitle(Text(kTitle) + QStringLiteral(" — ") + file);
    // The accessible name keeps the fixed title without the file name.
    setAccessibleName(Text(kTitle));

    const auto heading = [this](const char* text) {
        auto* label = new QLabel(Text(text), this);
        label->setAccessibleName(label->text());
        return label;
    };
    materials_ = new QListWidget(this);
    materials_->setAccessibleName(Text(kMaterialsLabel));
    materials_->setIconSize(QSize(2 * kIconSide, kIconSide));
    for (int i = 0; i < library.MaterialCount(); ++i) {
        // Items are numbered from 1, but the row index stays i. Row i therefore maps straight to
        // material i in ShowMaterial.
        auto* item = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(library.MaterialName(i)));
        // Empty slots are still added, disabled and without an icon, so that row numbers stay in
        // step with material indices.
        if (library.IsEmptySlot(i))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        else
            item->setIcon(library.Icon(i, kIconSide));
        materials_->addItem(item);
    }
    pictures_ = new QListWidget(this);
    pictures_->setAccessibleName(Text(kPicturesLabel));
    for (int k = 0; k < library.PictureCount(); ++k)
        pictures_->addItem(QStringLiteral("%1. %2").arg(k + 1).arg(library.PictureName(k)));
    // Both lists pass their current row. It can be -1 when a list is cleared, and ShowMaterial and
    // ShowPicture drop that case. The preview shows whichever list last changed its row.
    connect(materials_, &QListWidget::currentRowChanged, this, &CListWallDlgWidget::ShowMaterial);
    connect(pictures_, &QListWidget::currentRowChanged, this, &CListWallDlgWidget::ShowPicture);

    preview_ = new QLabel(this);
    preview_->setFixedSize(kPreviewSide, kPreviewSide);
    preview_->setFrameShape(QFrame::Box);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setAccessibleName(QStringLiteral("preview"));
    details_ = new QLabel(this);
    details_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details_->setAccessibleName(QStringLiteral("details"));

    auto* lists = new QVBoxLayout;
    lists->addWidget(heading(kMaterialsLabel));
    lists->addWidget(materials_, 2);
    lists->addWidget(heading(kPicturesLabel));
    lists->addWidget(pictures_, 1);
    auto* shown = new QVBoxLayout;
    shown->addWidget(preview_);
    shown->addWidget(details_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(lists, 1);
    columns->addLayout(shown);

    auto* close = new QPushButton(Text(kCloseText), this);
    NameAfterText(close);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bottom);
    resize(520, 420);
    // The connections above exist by now, so selecting row 0 fires ShowMaterial and the dialog
    // opens with the first material shown. An empty library leaves the preview and details blank.
    if (materials_->count() > 0) materials_->setCurrentRow(0);
}

// A null image clears the preview. Any other image is scaled into 156 by 156, leaving room for the
// box frame, with its aspect ratio kept. A 320 by 160 picture becomes 156 by 78.
void CListWallDlgWidget::ShowImage(const QImage& image) {
    if (image.isNull()) {
        preview_->clear();
        return;
    }
    preview_->setPixmap(QPixmap::fromImage(
        image.scaled(kPreviewSide - 4, kPreviewSide - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A material without a picture is shown as a square filled with its swatch. With no valid swatch
// either, the image stays null and the preview is cleared, while the description is still set.
void CListWallDlgWidget::ShowMaterial(int i) {
    if (i < 0 || i >= library_.MaterialCount()) return;
    QImage image = library_.Picture(i);
    if (image.isNull()) {
        const QColor swatch = library_.Swatch(i);
        if (swatch.isValid()) {
            image = QImage(kPreviewSide, kPreviewSide, QImage::Format_RGB888);
            image.fill(swatch);
        }
    }
    ShowImage(image);
    details_->setText(library_.Description(i));
}

// Picture indices are separate from material rows and go through PictureByIndex. The details show
// only the picture's name.
void CListWallDlgWidget::ShowPicture(int k) {
    if (k < 0 || k >= library_.PictureCount()) return;
    ShowImage(library_.PictureByIndex(k));
    details_->setText(library_.PictureName(k));
}

}  // namespace q8
