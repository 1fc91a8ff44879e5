// SPDX-License-Identifier: MIT
// The interface language: Russian, the program's own, unless the user's
// language is English, when every window, menu, status text and message of
// the program and of its core reads in English.
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "CBkgFormWidget.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "MenuCommands.h"
#include "QtPlatform.h"
#include "QtTranslations.h"
#include "Texts.h"
#include "app/CQ8OrviDoc.h"
#include "materials/COrviMaterial.h"
#include "navigation/InputCodes.h"
#include "platform/AtomicSave.h"
#include "platform/MessageFormat.h"
#include "view/FillCommands.h"

using namespace q8;
using namespace q8::test;

namespace {

// The order of precedence: the first variable that is set and not empty decides the language, as
// the cases of the test below show.
constexpr const char* kLanguageVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four variables (nullptr: unset) in the order of kLanguageVariables.
void SetLanguage(std::initializer_list<const char*> values) {
    auto value = values.begin();
    for (const char* name : kLanguageVariables) {
        if (*value != nullptr)
            qputenv(name, *value);
        else
            qunsetenv(name);
        ++value;
    }
}

// Counts a character as Cyrillic when it falls in the Unicode block U+0400 to U+04FF.
bool HasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4FF; });
}

// The Russian texts a window shows or tells the screen reader: titles, names,
// tooltips, button and label texts and every visible action of its menus.
// Lists hold data (material names) and are left out.
QStringList RussianTexts(QWidget* root) {
    // Only texts containing Cyrillic are kept, so an empty result means nothing Russian was found.
    QStringList texts;
    const auto take = [&texts](const QString& text) {
        if (HasCyrillic(text)) texts << text;
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // The root itself is added because findChildren gives only its descendants.
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Hidden widgets are skipped, except menus, which stay hidden until popped up while their
        // visible actions still count.
        if (!w->isVisible() && !qobject_cast<QMenu*>(w)) continue;
        take(w->windowTitle());
        take(w->accessibleName());
        take(w->accessibleDescription());
        take(w->toolTip());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) take(button->text());
        if (auto* label = qobject_cast<QLabel*>(w)) take(label->text());
        if (auto* box = qobject_cast<QGroupBox*>(w)) take(box->title());
        for (QAction* a : w->actions()) {
            if (!a->isVisible()) continue;
            take(a->text());
            take(a->statusTip());
            take(a->toolTip());
            if (a->menu() != nullptr) take(a->menu()->title());
        }
    }
    return texts;
}

// Removes '&' so the titles compare without mnemonic markers.
QStringList VisibleMenuTitles(CMainFrame& frame) {
    QStringList titles;
    for (QAction* a : frame.menuBar()->actions())
        if (a->isVisible()) titles << a->text().remove('&');
    return titles;
}

}  // namespace

class LanguageGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CQ8OrviApp> app_;

    // Runs `act` on the dialog the command brings up, then closes it.
    void InDialogOf(int command, const std::function<void(QWidget*)>& act) {
        // WhenModal polls from inside the modal loop that trigger() enters; shown proves the
        // dialog came up and act really ran.
        bool shown = false;
        WhenModal([&](QWidget* dialog) {
            shown = true;
            act(dialog);
            dialog->close();
        });
        app_->MainFrame().Action(command)->trigger();
        QVERIFY(shown);
    }

  private slots:
    // Clears the settings before each test so no earlier test's choices carry over.
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    void languageComesFromTheFirstVariableSet() {
        struct Case {
            std::initializer_list<const char*> values;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
            bool english;
        };
        // The first set, non-empty variable decides: "ru:en" in LANGUAGE gives Russian despite an
        // English LANG, "en_GB:ru" gives English although LC_ALL is C, and C, C.UTF-8 and an
        // unlisted "de" all give Russian.
        const Case cases[] = {
            {{nullptr, nullptr, nullptr, nullptr}, false},
            {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, true},
            {{"en", nullptr, nullptr, "en_US.UTF-8"}, true},
            {{nullptr, nullptr, nullptr, "C.UTF-8"}, false},
            {{nullptr, nullptr, nullptr, "C"}, false},
            {{nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, false},
            // An empty variable is passed over; a set one decides alone.
            {{"", "", "en_GB.UTF-8", "ru_RU.UTF-8"}, true},
            {{nullptr, "ru_RU.UTF-8", nullptr, "en_US.UTF-8"}, false},
            {{"ru:en", nullptr, nullptr, "en_US.UTF-8"}, false},
            {{"en_GB:ru", "C.UTF-8", nullptr, nullptr}, true},
            {{"de", nullptr, nullptr, nullptr}, false},
        };
        for (const Case& c : cases) {
            SetLanguage(c.values);
            QCOMPARE(InterfaceIsEnglish(), c.english);
        }
    }

    void coreMessagesAreTranslatedWithTheirArguments() {
        SetLanguage({"en", nullptr, nullptr, "en_US.UTF-8"});
        // Installs the English translations that MessageText uses for the core's texts.
        QVERIFY(InstallTranslations());
        const QString crlf = "\r\n";
        struct Case {
            std::string message;
            QString english;
        };
        // Texts without a translation, like the renderer line, pass through unchanged; the library
        // messages use CRLF line ends. cases[2] is reused after the loop.
        const Case cases[] = {
            // A reason the core gives is translated; a path stays as it is, placeholders and all.
            {SaveFailedMessage("/tmp/сцены/100%1 (2).png", "файл только для чтения"),
             "Could not write the file /tmp/сцены/100%1 (2).png:\nthe file is read-only"},
            {SaveFailedMessage("/a.png", "No space left on device"),
             "Could not write the file /a.png:\nNo space left on device"},
            {CQ8OrviDoc::NotASceneMessage("/x/a.stl"),
             "The file /x/a.stl was not opened: only Q8L scenes (*.q8l) are read."},
            {FormatMessage(CQ8OrviDoc::kLoadErrorFormat, {"/x/a (2).q8l", "17"}),
             "Error in /x/a (2).q8l (17)!"},
            {FormatMessage(CQ8OrviDoc::kForeignLoadErrorFormat, {"/x/a.stl", "файл не читается"}),
             "The file /x/a.stl was not opened: the file cannot be read."},
            {FormatMessage(COrviMaterial::kLibraryNotFoundFormat, {"/lib/walls.iml"}),
             "Material library not found!" + crlf + "/lib/walls.iml"},
            {FormatMessage(COrviMaterial::kMissingFileFormat, {"/lib/walls.ibl"}),
             "The material library is missing a file:" + crlf + "/lib/walls.ibl"},
            {"Работа с палитрой не предусмотрена", "Palette displays are not supported"},
            {"Vendor: Mesa\n\nRenderer: llvmpipe", "Vendor: Mesa\n\nRenderer: llvmpipe"},
        };
        for (const Case& c : cases) QCOMPARE(MessageText(c.message), c.english);

        // The same through the message box the core's host shows.
        MessageCatcher catcher;
        // ShowMessage raises a message box, which the catcher answers; its text must be the
        // translated one from cases[2].
        QtPlatform platform;
        platform.ShowMessage(CQ8OrviDoc::NotASceneMessage("/x/a.stl"), MessageButtons::Ok,
                             MessageKind::Error);
        QCOMPARE(catcher.text, cases[2].english);
    }

    void englishInterfaceWithASceneOpen() {
        SetLanguage({"en", nullptr, nullptr, "en_US.UTF-8"});
        CQ8OrviApp& app = StartApp(app_, {Q8_SAMPLE_DIR "/room.q8l"});
        CMainFrame& frame = app.MainFrame();
        // No Russian Qt translator may be loaded under English.
        QVERIFY(QApplication::instance()->findChild<QTranslator*>("qtbase_ru") == nullptr);
        QCOMPARE(VisibleMenuTitles(frame),
                 QStringList({"File", "Edit", "Library", "Camera", "Window", "Help"}));
        // Emits aboutToShow on each menu, so that items set up when a menu is about to show exist
        // before the scan.
        for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>()) emit menu->aboutToShow();
        // Shows the fill panel, since RussianTexts skips hidden widgets and would miss its
        // buttons.
        frame.Action(kCmdFillPanel)->trigger();
        QCOMPARE(RussianTexts(&frame), QStringList());

        // The view's context menu, built by the core.
        CChildFrame& child = *frame.Children().value(0);
        QWidget* view = &child.ViewWidget();
        QStringList menuTexts;
        // The context menu is a popup; the timer reads its items after 300 ms and closes it, and
        // the polled check below waits for that.
        QTimer::singleShot(300, [&menuTexts] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (QAction* a : popup->actions()) menuTexts << a->text();
                popup->close();
            }
        });
        const QPoint centre = view->rect().center();
        SendMouse(view, QEvent::MouseButtonPress, centre, Qt::RightButton, Qt::RightButton);
        SendMouse(view, QEvent::MouseButtonRelease, centre, Qt::RightButton, Qt::NoButton);
        QTRY_VERIFY(!menuTexts.isEmpty());
        QVERIFY2(!HasCyrillic(menuTexts.join('|')), qPrintable(menuTexts.join('|')));
        QVERIFY(menuTexts.contains("Initial view"));

        // A status text of the core.
        QTest::mouseClick(Named<QPushButton>(&child.FillPanel(), "Hide"), Qt::LeftButton);
        QCOMPARE(frame.statusBar()->currentMessage(), "Click an object to hide it. Esc cancels");
        QTest::keyClick(view, Qt::Key_Escape);

        // Dialogs over the core's models, and About.
        for (const int command : {int{kCmdCameraSector}, int{kCmdGoToView}, int{kCmdAbout}})
            InDialogOf(command, [](QWidget* dialog) { QCOMPARE(RussianTexts(dialog), QStringList()); });
    }

    // Under the C language the interface stays Russian, with no English translator installed.
    void russianInterfaceUnderTheCLanguage() {
        SetLanguage({nullptr, nullptr, nullptr, "C.UTF-8"});
        CQ8OrviApp& app = StartApp(app_, {Q8_SAMPLE_DIR "/room.q8l"});
        QVERIFY(QApplication::instance()->findChild<QTranslator*>("q8orvi_en") == nullptr);
        QCOMPARE(VisibleMenuTitles(app.MainFrame()),
                 QStringList({"Файл", "Правка", "Библиотека", "Камера", "Окно", "Помощь"}));
        QCOMPARE(app.MainFrame().Action(kCmdSaveCopyAs)->text(), "Сохранить &как...");
        // The same look that finds no Russian under English finds it here.
        QVERIFY(RussianTexts(&app.MainFrame()).contains("Камера"));
    }
};

int main(int argc, char* argv[]) {
    LanguageGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "LanguageGuiTest.moc"
