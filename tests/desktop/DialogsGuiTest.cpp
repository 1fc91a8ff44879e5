// SPDX-License-Identifier: MIT
// Help as the dialogs and the side panel ask for it, in the whole program
// under a window manager: which topic, whether the help window can be used
// while a dialog runs, and that it goes with the main window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CMoveFormWidget.h"
#include "CNumEditWidget.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviHlp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "MenuCommands.h"
#include "navigation/InputCodes.h"

using namespace q8;
using namespace q8::test;

class DialogsGuiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& StartWithRoom() {
        app_ = std::make_unique<CQ8OrviApp>();
        [&] {
            QVERIFY(app_->InitInstance({"Q8Orvi", Q8_SAMPLE_DIR "/room.q8l"}));
            QVERIFY(QTest::qWaitForWindowActive(&app_->MainFrame()));
        }();
        return *app_;
    }

    // The help window shows `topic`, is the active window and lies on top:
    // the screen shows there what the window draws.
    // The window manager and a loaded machine may take a while to show a window.
    static constexpr int kSlowScreen = 20000;

    static void ExpectHelpInFront(CQ8OrviHlp& help, const QString& topic) {
        QWidget* window = help.Window();
        QVERIFY(window != nullptr);
        QCOMPARE(help.CurrentTopic(), topic);
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kSlowScreen);
        auto* browser = window->findChild<QTextBrowser*>();
        const QRect area(browser->mapToGlobal(QPoint(0, 0)), browser->size());
        QTRY_COMPARE_WITH_TIMEOUT(window->screen()
                                      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32),
                                  browser->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                  kSlowScreen);
        // It takes the mouse: a double-click selects a word of the page.
        QTest::mouseDClick(browser->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        QTRY_VERIFY_WITH_TIMEOUT(browser->textCursor().hasSelection(), kSlowScreen);
    }

  private slots:
    void cleanup() { app_.reset(); }

    // F1 in a modal dialog: the help window comes up in front of it and takes input
    // while the dialog runs, and stays when the dialog ends.
    void helpFromADialogIsInFrontAndTakesInput() {
        CQ8OrviApp& app = StartWithRoom();
        bool checked = false;
        WhenModal([&](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_F1);
            ExpectHelpInFront(app.Help(), "Camara.htm");
            checked = true;
            static_cast<QDialog*>(dialog)->reject();
        });
        app.MainFrame().Action(kCmdCameraSector)->trigger();
        QVERIFY(checked);
        QTRY_VERIFY(app.Help().Window()->isVisible());
        WhenModal([&](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_F1);
            ExpectHelpInFront(app.Help(), "Vved.htm");
            static_cast<QDialog*>(dialog)->accept();
        });
        app.OnAppAbout();
        QTRY_VERIFY(app.Help().Window()->isVisible());
    }

    // F1 in the side panel's form asks once for the form's topic; elsewhere
    // the program's F1 shows the introduction.
    void f1InTheMovementFormShowsItsTopic() {
        CQ8OrviApp& app = StartWithRoom();
        CChildFrame* child = app.MainFrame().ActiveChild();
        QVERIFY(child != nullptr);
        auto* form = child->findChild<CMoveFormWidget*>();
        QVERIFY(form != nullptr);
        form->StepEdit()->setFocus();
        QTest::keyClick(form->StepEdit(), Qt::Key_F1);
        QVERIFY(app.Help().Window() != nullptr);
        QCOMPARE(app.Help().CurrentTopic(), "Parammove.htm");
        app.MainFrame().activateWindow();
        QTRY_VERIFY(app.MainFrame().isActiveWindow());
        child->ViewWidget().setFocus();
        QTest::keyClick(&child->ViewWidget(), Qt::Key_F1);
        QCOMPARE(app.Help().CurrentTopic(), "Vved.htm");
    }

    // Closing the main window, or "Выход", while help is shown closes help
    // too, so the program ends.
    void helpClosesWithTheMainWindow() {
        for (const bool byExit : {false, true}) {
            CQ8OrviApp& app = StartWithRoom();
            app.OnHelp();
            QVERIFY(app.Help().Window()->isVisible());
            if (byExit)
                app.MainFrame().Action(kCmdExit)->trigger();
            else
                app.MainFrame().close();
            QVERIFY(!app.MainFrame().isVisible());
            QVERIFY(!app.Help().Window()->isVisible());
            for (QWidget* window : QApplication::topLevelWidgets())
                QVERIFY2(!window->isVisible() || !window->testAttribute(Qt::WA_QuitOnClose),
                         qPrintable(window->windowTitle()));
            app_.reset();
        }
    }
};

int main(int argc, char* argv[]) {
    DialogsGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "DialogsGuiTest.moc"
