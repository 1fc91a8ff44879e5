// SPDX-License-Identifier: MIT
#include "LibraryPreviews.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "materials/COrviMaterial.h"
#include "platform/Platform.h"
#include "platform/TextEncoding.h"

namespace q8 {

namespace {

// The NUL-terminated CP1251 name in the first 32 bytes of an index record.
template <class Record>
QString RecordName(const Record& record) {
    const auto* bytes = reinterpret_cast<const char*>(record.bytes.data());
    // The name field is exactly 32 bytes; with no NUL, find gives npos and min keeps all 32.
    const std::string_view field(bytes, 32);
    return QString::fromStdString(Cp1251ToUtf8(field.substr(0, std::min(field.find('\0'), field.size()))));
}

QColor ToColour(const MaterialColour& c) {
    // Each component is clamped to 0..1, scaled and rounded: 0.5 gives 128, and 1.0 gives 255.
    const auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return QColor(byte(c[0]), byte(c[1]), byte(c[2]));
}

QImage ToImage(const RgbPicture& picture) {
    // An empty picture yields a null image, which Icon and the callers treat as having no picture.
    if (picture.empty()) return {};
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    // Rows are stored bottom-up.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.pixel(0, picture.height - 1 - y), static_cast<std::size_t>(picture.width) * 3,
                    image.scanLine(y));
    return image;
}

}  // namespace

LibraryPreviews::LibraryPreviews(IPlatform& platform)
    : platform_(platform), library_(std::make_unique<COrviMaterial>([](RgbPicture&) {})) {}

LibraryPreviews::~LibraryPreviews() = default;

bool LibraryPreviews::Open(const std::string& path) {
    // The path is kept even when opening fails.
    path_ = path;
    const LibraryResult result = library_->Open(path);
    open_ = result == LibraryResult::Ok;
    // Any non-empty failure message is shown to the user.
    if (const std::string message = library_->OpenFailureMessage(result); !message.empty())
        platform_.ShowMessage(message);
    return open_;
}

int LibraryPreviews::MaterialCount() const {
    // Before Open, or after a failed one, the count is 0, so loops over materials do nothing.
    return open_ ? library_->MaterialCount() : 0;
}

QString LibraryPreviews::MaterialName(int i) const {
    // i must be 0..MaterialCount()-1, since at() throws std::out_of_range otherwise; a nameless
    // record at index 0 shows as "№ 1".
    const QString name = RecordName(library_->MaterialIndex().at(static_cast<std::size_t>(i)));
    return name.isEmpty() ? QStringLiteral("№ %1").arg(i + 1) : name;
}

bool LibraryPreviews::IsEmptySlot(int i) const {
    return library_->MaterialIndex().at(static_cast<std::size_t>(i)).isEmptySlot();
}

QColor LibraryPreviews::Swatch(int i) const {
    // Only a LoadMaterial result of 1 counts as loaded; any other result gives an invalid colour,
    // which Icon skips.
    if (library_->LoadMaterial(i) != 1) return {};
    return ToColour(library_->Material(i)->diffuse());
}

QImage LibraryPreviews::Picture(int i) const {
    // Both loads must return 1, and a null picture pointer also gives a null image.
    if (library_->LoadMaterial(i) != 1 || library_->LoadMaterialPicture(i) != 1) return {};
    const RgbPicture* picture = library_->MaterialPicture(i);
    return picture != nullptr ? ToImage(*picture) : QImage();
}

QIcon LibraryPreviews::Icon(int i, int size) const {
    // The pixmap is two squares wide: on the left the swatch, 2 pixels narrower to leave a gap,
    // and on the right the picture scaled into size by size.
    QPixmap pixmap(2 * size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor swatch = Swatch(i);
    if (swatch.isValid()) painter.fillRect(0, 0, size - 2, size, swatch);
    const QImage picture = Picture(i);
    if (!picture.isNull()) painter.drawImage(QRect(size, 0, size, size), picture);
    painter.setPen(Qt::darkGray);
    // The rectangle is one pixel smaller than the pixmap so that its right and bottom edges stay
    // inside.
    painter.drawRect(0, 0, 2 * size - 1, size - 1);
    return QIcon(pixmap);
}

QString LibraryPreviews::Description(int i) const {
    // A dash stands for a material that does not load.
    if (library_->LoadMaterial(i) != 1) return QStringLiteral("—");
    const MAT_PARAM& m = *library_->Material(i);
    const auto colour = [](const MaterialColour& c) {
        // Each colour component is shown with two decimals.
        return QStringLiteral("%1 %2 %3").arg(c[0], 0, 'f', 2).arg(c[1], 0, 'f', 2).arg(c[2], 0, 'f', 2);
    };
    // The first arg call fills %1 to %4; each later single arg fills the lowest placeholder still
    // left, so they take %5 to %11 in order.
    return QStringLiteral(
               "ambient: %1\ndiffuse: %2\nspecular: %3\nemission: %4\nshininess: %5\ntransparency: %6\n"
               "repeat U, V: %7, %8\nshift U, V: %9, %10\npicture: %11")
        .arg(colour(m.ambient()), colour(m.diffuse()), colour(m.specular()), colour(m.emission()))
        .arg(static_cast<double>(m.shininess()))
        .arg(static_cast<double>(m.transparency()))
        .arg(static_cast<double>(m.repeatLengthU()))
        .arg(static_cast<double>(m.repeatLengthV()))
        .arg(static_cast<double>(m.shiftU()))
        .arg(static_cast<double>(m.shiftV()))
        .arg(m.pictureNumber());
}

int LibraryPreviews::PictureCount() const {
    return open_ ? library_->PictureCount() : 0;
}

QString LibraryPreviews::PictureName(int k) const {
    // Picture records use the same 32-byte name and the same "№ k+1" fallback as materials.
    const QString name = RecordName(library_->PictureIndex().at(static_cast<std::size_t>(k)));
    return name.isEmpty() ? QStringLiteral("№ %1").arg(k + 1) : name;
}

QImage LibraryPreviews::PictureByIndex(int k) const {
    // Picture numbers in materials are 1-based against the 0-based k; every material up to the
    // first match is loaded along the way.
    for (int i = 0; i < MaterialCount(); ++i)
        if (library_->LoadMaterial(i) == 1 && library_->Material(i)->pictureNumber() == k + 1)
            return Picture(i);
    return {};
}

}  // namespace q8
