// SPDX-License-Identifier: MIT
#include "QtPlatform.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "DialogHost.h"
#include "PhotoWindow.h"
#include "Texts.h"
#include "ViewCanvas.h"
#include "platform/AtomicSave.h"
#include "platform/FileFilter.h"

namespace q8 {

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Reads the "Prefer" group of the program's settings. A missing key gives an invalid QVariant,
// which the Profile readers turn into their default.
QVariant PreferValue(const std::string& key) {
    QSettings settings("Q8Orvi Applications", "Q8Orvi");
    settings.beginGroup("Prefer");
    return settings.value(FromUtf8(key));
}

// Messages longer than this many lines are shown in a scrollable text box
// instead of a message box, which would grow past the screen.
constexpr int kLongMessageLines = 24;

// A long text with OK alone, such as the list of GL extensions, in a
// dialog of ordinary size that scrolls and may be resized.
void ShowLongText(const QString& text) {
    // Parented to the active window, which may be null when none has focus.
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle("Q8Orvi");
    dialog.setAccessibleName("Q8Orvi");
    dialog.setSizeGripEnabled(true);
    auto* view = new QPlainTextEdit(text, &dialog);
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setAccessibleName(Text("Текст сообщения"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->setAccessibleName(Text("Кнопки"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(view);
    layout->addWidget(buttons);
    // The size is capped per side at 90% of the screen's free area: on an 800x500 area the cap is
    // 720x450, so the dialog opens at 560x450.
    QSize size(560, 480);
    if (const QScreen* screen = dialog.screen()) size = size.boundedTo(screen->availableSize() * 0.9);
    dialog.resize(size);
    dialog.exec();
}

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
    // A filter of the core is translated whole; the rows of one built from a table, each.
    QStringList filters;
    // Each row's text is translated before FilterRowLabel builds its label, so this list matches
    // ParseFileFilter's rows one for one by index, which AskFileName relies on.
    for (FileFilterRow row : ParseFileFilter(Text(filter).toStdString())) {
        row.text = Text(row.text).toStdString();
        filters << FromUtf8(FilterRowLabel(row));
    }
    return filters;
}

MessageAnswer QtPlatform::ShowMessage(const std::string& text, MessageButtons buttons, MessageKind kind) {
    const QString message = MessageText(text);
    // Only OK-only messages can go to the text box, since it has no other button. The test needs
    // at least 24 newlines, that is 25 lines or more.
    if (buttons == MessageButtons::Ok && message.count('\n') >= kLongMessageLines) {
        ShowLongText(message);
        return MessageAnswer::Ok;
    }
    QMessageBox::StandardButtons choice = QMessageBox::Ok;
    if (buttons == MessageButtons::YesNo) choice = QMessageBox::Yes | QMessageBox::No;
    if (buttons == MessageButtons::OkCancel) choice = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Warning : QMessageBox::Information;
    // A box with a choice gets the question icon, whatever its kind.
    if (buttons != MessageButtons::Ok) icon = QMessageBox::Question;
    QMessageBox box(icon, "Q8Orvi", message, choice, QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        // Any other result, Ok included, is reported as Ok.
        default:
            return MessageAnswer::Ok;
    }
}

std::optional<std::string> QtPlatform::AskFileName(const FileDialogRequest& request) {
    QString folder = FromUtf8(request.initialDirectory);
    // An initial directory that names a file opens the dialog in that file's folder.
    if (QFileInfo(folder).isFile()) folder = QFileInfo(folder).absolutePath();
    QFileDialog dialog(QApplication::activeWindow(), Text(request.title), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Rows and labels come from the same filter string, so a label's index is also its row's
    // index.
    const std::vector<FileFilterRow> rows = ParseFileFilter(request.filter);
    const QStringList filters = QtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(FromUtf8(request.defaultExtension));
    // A name typed without extension takes that of the row the user chose.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& selected) {
        // Picking the second label finds index 1 and makes rows[1]'s extension the suffix; a label
        // not in the list changes nothing.
        const qsizetype row = filters.indexOf(selected);
        if (row >= 0)
            dialog.setDefaultSuffix(FromUtf8(FilterRowExtension(rows[static_cast<std::size_t>(row)])));
    });
    // A pattern given as the initial name is already the filter's.
    if (!request.initialName.empty() && request.initialName.find('*') == std::string::npos)
        dialog.selectFile(FromUtf8(request.initialName));
    // Cancel or an empty selection gives nullopt; otherwise only the first selected path is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

int QtPlatform::PopupMenu(const std::vector<MenuItem>& items) {
    QMenu menu(QApplication::activeWindow());
    menu.setAccessibleName(Text("Контекстное меню"));
    for (const MenuItem& item : items) {
        // Command 0 marks a separator. It is also what a dismissed menu returns, so it cannot be a
        // real command.
        if (item.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(Text(item.text));
        action->setData(item.command);
        // Only checked items are made checkable, so unchecked ones show no check box.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    // The chosen action's data holds the command id set above.
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

bool QtPlatform::RunViewpointDialog(CStoreVpDlg& dialog) {
    return q8::RunViewpointDialog(QApplication::activeWindow(), dialog);
}

bool QtPlatform::RunSectorDialog(CFrustumDlg& dialog) {
    return q8::RunSectorDialog(QApplication::activeWindow(), dialog);
}

bool QtPlatform::RunViewVectorDialog(SceneData& document, const std::vector<_GAB_OBJ>& boxes) {
    return q8::RunViewVectorDialog(QApplication::activeWindow(), document, boxes);
}

std::optional<int32_t> QtPlatform::ChooseColour(int32_t initial) {
    return ChooseFillColour(QApplication::activeWindow(), initial);
}

void QtPlatform::RunMaterialListDialog(COrviMaterial& library, int) {
    RunLibraryDialog(QApplication::activeWindow(), *this, library);
}

void QtPlatform::SetStatusText(int, const std::string& text) {
    // The pane number is ignored: every main window's status bar shows the text.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<QMainWindow*>(window)) main->statusBar()->showMessage(Text(text));
}

void QtPlatform::CopyPicture(const RgbaImage& picture) {
    const QImage image = ToImage(picture, 1.0);
    // A picture with no size gives a null image, and nothing is copied.
    if (image.isNull()) return;
    // PNG by name as well, the type other programs ask the clipboard for.
    QByteArray png;
    QBuffer buffer(&png);
    // If PNG encoding fails the clipboard is left as it was, not given the image alone.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return;
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData("image/png", png);
    // The clipboard takes ownership of the QMimeData.
    QApplication::clipboard()->setMimeData(data);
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
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile file(FromUtf8(*path));
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit()) return true;
    ShowMessage(SaveFailedMessage(*path, file.errorString().toStdString()), MessageButtons::Ok,
                MessageKind::Error);
    return false;
}

void QtPlatform::ShowPhoto(const PhotoSceneMaker& takeScene, int width, int height) {
    // The owner is the active scene subwindow when the active window is a main window with an MDI
    // area and an active subwindow; otherwise it is the active window itself, which may be null.
    QWidget* owner = QApplication::activeWindow();
    if (auto* main = qobject_cast<QMainWindow*>(owner))
        if (auto* scenes = qobject_cast<QMdiArea*>(main->centralWidget()))
            if (scenes->activeSubWindow() != nullptr) owner = scenes->activeSubWindow();
    auto* window = new PhotoWindow(*this, takeScene, width, height, owner);
    window->show();
}

int QtPlatform::ProfileInt(const std::string& key, int defaultValue) {
    bool ok = false;
    // A missing or non-numeric value fails the conversion and gives the default; "abc" gives
    // defaultValue.
    const int value = PreferValue(key).toInt(&ok);
    return ok ? value : defaultValue;
}

std::string QtPlatform::ProfileString(const std::string& key, const std::string& defaultValue) {
    const QVariant value = PreferValue(key);
    // A stored empty string is returned as empty, not replaced by the default.
    return value.isValid() ? value.toString().toStdString() : defaultValue;
}

bool QtPlatform::UserIsInteracting() {
    // keyHeld_ changes only through SetKeyHeld. A held left mouse button also counts as
    // interaction.
    return keyHeld_ || (QGuiApplication::mouseButtons() & Qt::LeftButton);
}

}  // namespace q8
