// SPDX-License-Identifier: MIT
// Saving and the file dialogs through real windows: the extension a typed
// name gets, failures told to the user, Qt's own texts in Russian, the long
// extension list and the icons of message boxes.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "GuiSupport.h"
#include "MenuCommands.h"
#include "QtPlatform.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/InputCodes.h"

using namespace q8;
using namespace q8::test;

namespace {

// What a file dialog showed before it was answered.
struct SeenDialog {
    // The window title as the dialog showed it.
    QString title;
    // The rows of the type list, in their order.
    QStringList filters;
    QStringList suffixes;  // the default suffix at first and after each row chosen
    // Label of the Cancel button, checked for its translation.
    QString cancelText;
    // Text of the label above the folder list; it stays empty when no such label is found.
    QString lookInText;
};

// Answers the next file dialog as a user does: chooses each of `rows` of its
// type list in turn, then types `name` and accepts (an empty name cancels).
void AnswerFileDialog(const QString& name, QList<int> rows, SeenDialog& seen) {
    // `seen` is held by reference, so the caller's SeenDialog must still exist when the dialog
    // comes up and is answered.
    WhenModal([name, rows, &seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal window that comes first is closed unanswered, so the test cannot hang
        // waiting on it.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        seen.title = dialog->windowTitle();
        seen.filters = dialog->nameFilters();
        // Assigning the list afresh drops the suffixes of a dialog answered earlier through the
        // same SeenDialog.
        seen.suffixes = {dialog->defaultSuffix()};
        // Child widgets are looked up by object name. Without a type list the two loops do
        // nothing, yet each row still records the unchanged suffix.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        // Arrow keys move the list one row at a time, like a user would. Going from row 0 to row 6
        // takes six Down presses and passes through every row between.
        for (const int row : rows) {
            while (types != nullptr && types->currentIndex() < row) QTest::keyClick(types, Qt::Key_Down);
            while (types != nullptr && types->currentIndex() > row) QTest::keyClick(types, Qt::Key_Up);
            // One suffix is added per chosen row, so suffixes always ends up one longer than rows.
            seen.suffixes << dialog->defaultSuffix();
        }
        if (auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox"))
            if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel)) seen.cancelText = cancel->text();
        if (auto* lookIn = dialog->findChild<QLabel*>("lookInLabel")) seen.lookInText = lookIn->text();
        // With an empty name the dialog is cancelled, but only after its title, filters and labels
        // have been recorded.
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog checks the name first
    });
}

}  // namespace

// Each slot starts the program on a freshly written box scene in a temporary folder, with the
// stored settings cleared beforehand.
class FilesGuiTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& StartWithScene() {
        app_ = std::make_unique<CQ8OrviApp>();
        // QVERIFY leaves the enclosing function on failure and needs one returning void, which is
        // why the checks sit in a lambda that is run at once.
        [&] {
            QVERIFY(app_->InitInstance({"Q8Orvi", WriteBoxScene(files_.path(), "box.q8l")}));
            QVERIFY(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        }();
        return *app_;
    }

  private slots:
    // The organization and program names match those set in RunGuiTests, so no choices stored by
    // earlier slots carry over.
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    void saveAsTypedNameTakesTheChosenRowsExtension() {
        CQ8OrviApp& app = StartWithScene();
        QAction* saveAs = app.MainFrame().Action(kCmdSaveCopyAs);
        SeenDialog seen;
        // With no row chosen, the first row's q8l suffix is added to the typed name.
        AnswerFileDialog(files_.path() + "/copy1", {}, seen);
        saveAs->trigger();
        QCOMPARE(seen.title, "Сохранить сцену");
        QCOMPARE(seen.filters, QStringList({"файлы q8l (*.q8l)", "Сцена glTF, один файл (*.glb)",
                                            "Сцена glTF с файлами рядом (*.gltf)", "Треугольники STL (*.stl)",
                                            "Модель OBJ с материалами (*.obj)",
                                            "Треугольники PLY с цветами (*.ply)", "All Files (*)"}));
        QVERIFY(QFile::exists(files_.path() + "/copy1.q8l"));

        // "All Files" keeps the name as typed; back on the first row it is a scene again.
        AnswerFileDialog(files_.path() + "/plain", {6}, seen);
        saveAs->trigger();
        QCOMPARE(seen.suffixes, QStringList({"q8l", ""}));
        QVERIFY(QFile::exists(files_.path() + "/plain"));
        AnswerFileDialog(files_.path() + "/copy2", {6, 0}, seen);
        saveAs->trigger();
        QCOMPARE(seen.suffixes, QStringList({"q8l", "", "q8l"}));
        QVERIFY(QFile::exists(files_.path() + "/copy2.q8l"));

        // An export row writes the model in its format.
        AnswerFileDialog(files_.path() + "/model", {1}, seen);
        saveAs->trigger();
        QCOMPARE(seen.suffixes, QStringList({"q8l", "glb"}));
        QFile model(files_.path() + "/model.glb");
        QVERIFY(model.open(QIODevice::ReadOnly));
        // A binary glTF file begins with the four bytes "glTF".
        QCOMPARE(model.read(4), QByteArray("glTF"));
    }

    void failedSaveAsIsToldWithTheWarningIcon() {
        CQ8OrviApp& app = StartWithScene();
        // The "missing" folder is never created, so writing into it must fail.
        const QString target = files_.path() + "/missing/copy.q8l";
        SeenDialog seen;
        AnswerFileDialog(target, {}, seen);
        MessageCatcher catcher;
        app.MainFrame().Action(kCmdSaveCopyAs)->trigger();
        // The message box shows up while the save runs, so the count is polled until the catcher
        // has seen exactly one box.
        QTRY_COMPARE(catcher.count, 1);
        QVERIFY2(catcher.text.startsWith("Не удалось записать файл " + target + ":\n"),
                 qPrintable(catcher.text));
        // Text must follow the colon and line break: the reason for the failure is added after
        // them.
        QVERIFY(catcher.text.size() > ("Не удалось записать файл " + target + ":\n").size());
        QCOMPARE(catcher.icon, int(QMessageBox::Warning));
        QVERIFY(!QFile::exists(target));
    }

    // Each file command's dialog is cancelled right after its title, first type row, Cancel label
    // and folder label have been read.
    void fileDialogsSpeakRussian() {
        CQ8OrviApp& app = StartWithScene();
        const struct {
            int command;
            const char* title;
            const char* firstRow;
        } dialogs[] = {
            {kCmdAttachLibrary, "Присоединить библиотеку материалов", "Библиотека материалов (*.iml)"},
            {kCmdEditAnyLibrary, "Редактировать библиотеку материалов", "Библиотека материалов (*.iml)"},
            {kCmdWriteEnvironment, "Записать среду сцены", "Среда сцены (*.env)"},
            {kCmdReadEnvironment, "Прочитать среду сцены", "Среда сцены (*.env)"},
            {kCmdSaveCopyAs, "Сохранить сцену", "файлы q8l (*.q8l)"},
        };
        for (const auto& d : dialogs) {
            SeenDialog seen;
            // An empty name makes AnswerFileDialog cancel, so no file is read or written.
            AnswerFileDialog({}, {}, seen);
            app.MainFrame().Action(d.command)->trigger();
            QCOMPARE(seen.title, QString(d.title));
            QCOMPARE(seen.filters.value(0), QString(d.firstRow));
            QCOMPARE(seen.cancelText, "Отмена");
            // The folder label must be present and must not be Qt's English default.
            QVERIFY(!seen.lookInText.isEmpty() && seen.lookInText != "Look in:");
        }
    }

    // The OpenGL extension list appears in a dialog that must scroll, be resizable, keep its OK
    // button visible and fit inside 1280 by 900.
    void extensionListScrollsInADialogThatFitsTheScreen() {
        CQ8OrviApp& app = StartWithScene();
        QRect frame;
        QString title, text;
        bool readOnly = false, resizable = false, scrolls = false;
        WhenModal([&](QWidget* dialog) {
            frame = dialog->frameGeometry();
            title = dialog->windowTitle();
            // The dialog counts as resizable when its minimum and maximum sizes differ.
            resizable = dialog->minimumSize() != dialog->maximumSize();
            if (auto* view = dialog->findChild<QPlainTextEdit*>()) {
                text = view->toPlainText();
                readOnly = view->isReadOnly();
                // A vertical scroll bar with a maximum above zero means the text is longer than
                // the view can show.
                scrolls = view->verticalScrollBar()->maximum() > 0;
            }
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) {
                    // The centre of OK must lie inside the dialog, so the button is not cut off;
                    // without an OK button the dialog is simply closed.
                    QVERIFY(dialog->rect().contains(ok->geometry().center()));
                    ok->click();
                    return;
                }
            dialog->close();
        });
        app.MainFrame().Action(kCmdExtensions)->trigger();
        QCOMPARE(title, "Q8Orvi");
        // The list starts with the vendor, and the renderer and version follow, each after a blank
        // line.
        QVERIFY2(text.startsWith("Vendor: "), qPrintable(text.left(80)));
        QVERIFY(text.contains("\n\nRenderer: ") && text.contains("\n\nVersion: "));
        QVERIFY(readOnly && resizable && scrolls);
        QVERIFY2(frame.height() <= 900 && frame.width() <= 1280,
                 qPrintable(QString("%1x%2").arg(frame.width()).arg(frame.height())));
    }

    // An Ok-only box takes the icon of its kind, with Error shown as Warning. Yes/No and Ok/Cancel
    // boxes show the question icon whatever their kind.
    void messageBoxesCarryTheIconOfTheirKind() {
        QtPlatform platform;
        const struct {
            MessageButtons buttons;
            MessageKind kind;
            QMessageBox::Icon icon;
        } cases[] = {
            {MessageButtons::Ok, MessageKind::Error, QMessageBox::Warning},
            {MessageButtons::Ok, MessageKind::Information, QMessageBox::Information},
            {MessageButtons::YesNo, MessageKind::Error, QMessageBox::Question},
            {MessageButtons::OkCancel, MessageKind::Information, QMessageBox::Question},
        };
        for (const auto& c : cases) {
            // A new catcher in each case keeps text and icon from mixing between boxes.
            MessageCatcher catcher;
            platform.ShowMessage("Неверныйй формат файла векторов!", c.buttons, c.kind);
            QCOMPARE(catcher.text, "Неверныйй формат файла векторов!");
            QCOMPARE(catcher.icon, int(c.icon));
        }
    }
};

int main(int argc, char* argv[]) {
    // RunGuiTests creates the application and then runs every private slot of this object.
    FilesGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "FilesGuiTest.moc"
