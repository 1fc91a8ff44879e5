// SPDX-License-Identifier: MIT
// The fill panel's tools in the real window: what shows while one waits for
// its click, and how the user takes it back.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "CBkgFormWidget.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "render/COpenGL.h"
#include "view/CQ8OrviView.h"
#include "view/FillCommands.h"

using namespace q8;
using namespace q8::test;

// One slot checks the hiding tool and the colour tool of the fill panel: what shows while each one
// waits for a click, and how each is cancelled.
class FillGuiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<CQ8OrviApp> app_;

  private slots:
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    void waitingToolShowsInCursorAndStatusAndEscapeOrRightButtonCancelIt() {
        app_ = std::make_unique<CQ8OrviApp>();
        QVERIFY(app_->InitInstance({"Q8Orvi", Q8_SAMPLE_DIR "/room.q8l"}));
        QVERIFY(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        CChildFrame& child = *app_->MainFrame().Children().value(0);
        app_->MainFrame().Action(kCmdFillPanel)->trigger();
        // The first picture may take a while to be drawn, so it is waited for.
        QTRY_VERIFY(!Picture(child).isNull());
        // ObjectSpot finds a point lying well inside one object; its coordinates are in picture
        // pixels.
        const auto spot = ObjectSpot(child);
        QVERIFY(spot.has_value());
        QWidget* view = &child.ViewWidget();
        // Picture pixels are divided by the device pixel ratio to get widget coordinates for mouse
        // events. At ratio 2, pixel (300, 200) becomes (150, 100).
        const QPoint at = (QPointF(spot->first) / view->devicePixelRatioF()).toPoint();
        // This picture is kept to prove that the clicks after cancelling change nothing.
        const QImage before = Picture(child);
        CBkgFormWidget& fills = child.FillPanel();
        QStatusBar* status = app_->MainFrame().statusBar();
        // Open hand is the cursor with no tool waiting.
        QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);

        struct Case {
            const char* button;
            Qt::CursorShape cursor;
            const char* prompt;
            bool byEscape;  // else by the right button
        };
        // The hiding tool is taken back with Escape, and the colour tool with the right button.
        const Case cases[] = {
            {"Скрыть", Qt::PointingHandCursor, "Щёлкните объект, чтобы скрыть его. Esc — отмена", true},
            {"Цвет", Qt::CrossCursor, "Щёлкните объект, чтобы залить его. Esc — отмена", false},
        };
        for (const Case& c : cases) {
            QPushButton* button = Named<QPushButton>(&fills, c.button);
            QVERIFY(button != nullptr);
            button->setFocus();  // as a real click leaves it
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(view->cursor().shape(), c.cursor);
            QCOMPARE(status->currentMessage(), QString::fromUtf8(c.prompt));
            bool menuShown = false;
            if (c.byEscape) {
                // The waiting tool hands the keyboard to the view, where Escape is heard.
                QTRY_VERIFY(view->hasFocus());
                QTest::keyClick(view, Qt::Key_Escape);
            } else {
                // Should the navigation menu come up, close it and say so.
                QTimer::singleShot(300, [&menuShown] {
                    if (QWidget* popup = QApplication::activePopupWidget()) {
                        menuShown = true;
                        popup->close();
                    }
                });
                // Press and release go straight to the view at the object's spot.
                SendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
                SendMouse(view, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
                // The wait is longer than the 300 ms timer, so the check for a menu has run before
                // it is read.
                QTest::qWait(500);
            }
            QVERIFY(!menuShown);
            // Cancelling brings back the idle cursor, clears the prompt and leaves no pick
            // pending.
            QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);
            QCOMPARE(status->currentMessage(), QString());
            QCOMPARE(child.View().Fills().Picking(), PickAction::None);

            // The next click on the object changes nothing.
            SendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
            SendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
            QTest::qWait(100);
            QCOMPARE(Picture(child), before);
            // No hide step was recorded, so the hiding tool did not act on the click.
            QCOMPARE(child.View().HideUndoCount(), 0);
        }
    }
};

int main(int argc, char* argv[]) {
    FillGuiTest test;
    // RunGuiTests creates the application, then runs the slots.
    return RunGuiTests(test, argc, argv);
}

#include "FillGuiTest.moc"
