#include "QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QMenu>
#include <QMessageBox>
#include <QSaveFile>
#include <QSettings>

#include "ViewCanvas.h"
#include "platform/FileFilter.h"

namespace q8 {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QVariant PreferValue(const std::string& key) {
    QSettings settings("Q8Orvi Applications", "Q8Orvi");
    settings.beginGroup("Prefer");
    return settings.value(FromUtf8(key));
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    QStringList filters;
    for (const FileFilterRow& row : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const std::string& p : row.patterns) patterns << FromUtf8(p);
        filters << FromUtf8(row.text) + " (" + patterns.join(' ') + ")";
    }
    return filters;
}

MessageAnswer QtPlatform::ShowMessage(const std::string& text, MessageButtons buttons) {
    QMessageBox::StandardButtons choice = QMessageBox::Ok;
    if (buttons == MessageButtons::YesNo) choice = QMessageBox::Yes | QMessageBox::No;
    if (buttons == MessageButtons::OkCancel) choice = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, "Q8Orvi", FromUtf8(text), choice, QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        default:
            return MessageAnswer::Ok;
    }
}

std::optional<std::string> QtPlatform::AskFileName(const FileDialogRequest& request) {
    QString folder = FromUtf8(request.initialDirectory);
    if (QFileInfo(folder).isFile()) folder = QFileInfo(folder).absolutePath();
    QFileDialog dialog(QApplication::activeWindow(), FromUtf8(request.title), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(QtNameFilters(request.filter));
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(FromUtf8(request.defaultExtension));
    // A pattern given as the initial name is already the filter's.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dialog.selectFile(FromUtf8(request.initialName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

int QtPlatform::PopupMenu(const std::vector<MenuItem>& items) {
    QMenu menu(QApplication::activeWindow());
    menu.setAccessibleName("Контекстное меню");
    for (const MenuItem& item : items) {
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(FromUtf8(item.text));
        action->setData(item.command);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

void QtPlatform::SetStatusText(int, const std::string& text) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(window)) main->statusBar()->showMessage(FromUtf8(text));
}

void QtPlatform::CopyPicture(const RgbaImage& picture) {
    const QImage image = ToImage(picture, 1.0);
    if (!image.isNull()) QApplication::clipboard()->setImage(image);
}

bool QtPlatform::SavePicture(const RgbaImage& picture) {
    const QImage image = ToImage(picture, 1.0);
    if (image.isNull()) return false;
    FileDialogRequest request;
    request.save = true;
    request.title = "Копировать в файл";
    request.filter = "PNG (*.png)|*.png||";
    request.defaultExtension = "png";
    const std::optional<std::string> path = AskFileName(request);
    if (!path) return false;
    QSaveFile file(FromUtf8(*path));
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

int QtPlatform::ProfileInt(const std::string& key, int defaultValue) {
    bool ok = false;
    const int value = PreferValue(key).toInt(&ok);
    return ok ? value : defaultValue;
}

std::string QtPlatform::ProfileString(const std::string& key, const std::string& defaultValue) {
    const QVariant value = PreferValue(key);
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool QtPlatform::UserIsInteracting() {
    return keyHeld_ || (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

}  // namespace q8
