// SPDX-License-Identifier: MIT
// The scene windows as a user meets them: switching, closing, failing opens
// and resizing must always leave every shown view showing its picture.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "InputTranslation.h"
#include "MenuCommands.h"
#include "PhotoWindow.h"
#include "navigation/InputCodes.h"
#include "view/CQ8OrviView.h"

using namespace q8;
using namespace q8::test;

namespace {

// Colour the box scene's view is expected to clear to; ShowsBox and the copy checks compare
// sampled pixels against it exactly, so it has to match the scene WriteBoxScene writes.
const QColor kBackground(0x10, 0x20, 0x40);

// Each scene window's frame is expected to sit directly inside a QMdiSubWindow; qobject_cast
// yields null for any other parent, and every caller here dereferences the result without
// checking.
QMdiSubWindow* SubWindowOf(CChildFrame& child) {
    return qobject_cast<QMdiSubWindow*>(child.parentWidget());
}

// True once the screen shows the view's background in its corners and the box in the middle.
bool ShowsBox(CChildFrame& child) {
    // Reads back what is actually on the screen for the child's view, so a picture that was drawn
    // but never presented does not pass.
    const QImage shown = ScreenPicture(child);
    // Pictures under 20 pixels on either side count as not ready yet: the view may not be laid
    // out, and the samples below would fall outside or on the border.
    if (shown.width() < 20 || shown.height() < 20) return false;
    // The top-right corner, four pixels in from each edge, must be background; for an 800x600
    // picture that is pixel (796, 4).
    const QColor corner(shown.pixel(shown.width() - 4, 4));
    // The centre, (400, 300) for an 800x600 picture, is where the box must be drawn.
    const QColor middle(shown.pixel(shown.width() / 2, shown.height() / 2));
    // A black centre is rejected as well as a background one, so an uncleared or empty frame never
    // passes as a drawn box.
    return corner == kBackground && middle != kBackground && middle != QColor(Qt::black);
}

}  // namespace

// Each test starts its own application through Start, keeps it in app_, and cleanup destroys it
// before the next test, so windows, settings and clipboard state from one test do not reach the
// next.
class WindowsGuiTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    // Owns the running application; cleanup resets it, and severalScenesOpenFromTheCommandLine
    // resets and replaces it in the middle of the test.
    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& Start(QStringList arguments = {}) { return StartApp(app_, std::move(arguments)); }
    // Finds the main frame's MDI area by type and dereferences the first match, so it needs the
    // main frame to hold one.
    QMdiArea& Area() { return *app_->MainFrame().findChild<QMdiArea*>(); }

  private slots:
    // Clears the stored preferences before each test so every run starts from defaults, whatever
    // an earlier test saved.
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    // Each row: what happens to two open scenes; the active one must show its picture afterwards.
    void viewsStayDrawnThroughWindowChanges_data() {
        // The test compares these strings exactly; a row whose string matched no branch would skip
        // straight to the shared checks at the end.
        QTest::addColumn<QString>("change");
        QTest::newRow("switch and click") << "switch-click";
        QTest::newRow("close one") << "close";
        QTest::newRow("failed open") << "failed-open";
        QTest::newRow("restore then maximise") << "restore-maximise";
    }
    // Two box scenes are opened, b second, and the active one must show its box before the change;
    // after the change, whichever scene is active must be maximised, wider than 400 pixels and
    // drawn, and stay drawn through a key and a drag.
    void viewsStayDrawnThroughWindowChanges() {
        QFETCH(QString, change);
        const QString a = WriteBoxScene(files_.path(), "a.q8l");
        const QString b = WriteBoxScene(files_.path(), "b.q8l");
        CQ8OrviApp& app = Start({a});
        QVERIFY(app.OpenDocumentFile(b));
        CMainFrame& frame = app.MainFrame();
        QCOMPARE(frame.Children().size(), 2);
        QTRY_VERIFY(ShowsBox(*frame.ActiveChild()));
        if (change == "switch-click") {
            for (int i = 0; i < 3; ++i) {
                // Ctrl+Tab goes to the top-level window, where the MDI area moves to the next
                // scene window; with two scenes, three presses end on the one that was not active
                // at the start.
                QTest::keyClick(frame.ActiveChild()->ViewWidget().window(), Qt::Key_Tab, Qt::ControlModifier);
                // Lets the switch settle before the active child is read again; otherwise the
                // click could land on the window that is just losing activation.
                QTest::qWait(50);
                CQ8OrviViewWidget& view = frame.ActiveChild()->ViewWidget();
                // The click lands a third of the way down the view, away from its centre, so it
                // goes to the view itself rather than to a point the box check samples.
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                QTRY_VERIFY(ShowsBox(*frame.ActiveChild()));
            }
        } else if (change == "close") {
            // Closing goes through the menu command, as a user would; the count is waited for
            // because the window may go away only after the event loop runs.
            frame.Action(kCmdClose)->trigger();
            QTRY_COMPARE(frame.Children().size(), 1);
        } else if (change == "failed-open") {
            // The others stay exactly as they were: the same active one, states and places.
            // The scene windows the user can see, as they are.
            const auto state = [this, &frame] {
                QList<std::pair<bool, QRect>> windows;
                for (CChildFrame* child : frame.Children()) {
                    QMdiSubWindow* sub = SubWindowOf(*child);
                    if (sub->isVisible() && sub->geometry().intersects(Area().viewport()->rect()))
                        windows << std::pair{sub->isMaximized(), sub->geometry()};
                }
                return windows;
            };
            const auto before = state();
            CChildFrame* active = frame.ActiveChild();
            // No half-built window shows behind the message.
            MessageCatcher catcher;
            QString titleBehind;
            QList<std::pair<bool, QRect>> behind;
            // Runs while the error message is on screen, so the title and windows recorded here
            // are exactly what the user sees behind the message.
            catcher.whileShown = [&] {
                titleBehind = frame.windowTitle();
                behind = state();
            };
            // A file whose content is "not a scene" must make the open fail and produce exactly
            // one message.
            QVERIFY(!app.OpenDocumentFile(WriteFile(files_.path(), "bad.q8l", "not a scene")));
            QCOMPARE(catcher.count, 1);
            // The title, the visible windows both during and after the message, and the active
            // window must all equal their values from before the open.
            QCOMPARE(titleBehind, frame.windowTitle());
            QCOMPARE(behind, before);
            QCOMPARE(state(), before);
            QCOMPARE(frame.ActiveChild(), active);
        } else if (change == "restore-maximise") {
            QMdiSubWindow* sub = SubWindowOf(*frame.ActiveChild());
            // Restoring first, then waiting 100 ms, lets the normal geometry be laid out and drawn
            // before the window is maximised again.
            sub->showNormal();
            QTest::qWait(100);
            sub->showMaximized();
        }
        CChildFrame& shown = *frame.ActiveChild();
        // Every branch has to end with a maximised active window, including "close", where the
        // remaining scene becomes active.
        QVERIFY(SubWindowOf(shown)->isMaximized());
        QVERIFY(shown.ViewWidget().width() > 400);
        QTRY_VERIFY(ShowsBox(shown));
        // And it keeps showing it through keys and drags.
        QTest::keyClick(&shown.ViewWidget(), Qt::Key_Left);
        // The drag goes from (100, 100) to (110, 104); the box must still be drawn once it ends.
        Drag(&shown.ViewWidget(), {100, 100}, {110, 104});
        QTest::qWait(100);
        QTRY_VERIFY(ShowsBox(shown));
    }

    // The text file in the middle fails with one message naming it, while both scenes open; the
    // recent list comes back most recent first, so b comes before a.
    void severalScenesOpenFromTheCommandLine() {
        const QString a = WriteBoxScene(files_.path(), "a.q8l");
        const QString notes = WriteFile(files_.path(), "notes.txt", "a shopping list");
        const QString b = WriteBoxScene(files_.path(), "b.q8l");
        MessageCatcher catcher;
        catcher.keepAnswering = true;
        CQ8OrviApp& app = Start({a, notes, b});
        QCOMPARE(app.MainFrame().Children().size(), 2);
        QCOMPARE(catcher.count, 1);
        QVERIFY2(catcher.text.contains(notes), qPrintable(catcher.text));
        QCOMPARE(app.RecentFiles(), QStringList({b, a}));
        // The first application must be gone before a second one is created in the same test.
        app_.reset();
        // Start-up fails only when no scene named opened, each with its message.
        catcher.count = 0;
        app_ = std::make_unique<CQ8OrviApp>();
        // Both named files fail, the missing one and the text file, so start-up reports failure
        // with one message each and no scene window.
        QVERIFY(!app_->InitInstance({"Q8Orvi", notes, files_.path() + "/missing.q8l"}));
        QCOMPARE(catcher.count, 2);
        QVERIFY(app_->MainFrame().Children().isEmpty());
    }

    void openScenesAreFoundAgainAndSwitchedFromTheWindowMenu() {
        const QString a = WriteBoxScene(files_.path(), "a.q8l");
        const QString b = WriteBoxScene(files_.path(), "b.q8l");
        CQ8OrviApp& app = Start({a, b});
        CMainFrame& frame = app.MainFrame();
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(frame.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // Opening a scene that is open already shows its window instead of a second one.
        QVERIFY(app.OpenDocumentFile(files_.path() + "/./a.q8l"));
        QCOMPARE(frame.Children().size(), 2);
        QCOMPARE(frame.ActiveChild()->windowTitle(), "a.q8l");
        // The window menu names the open scenes, the active one checked, and switches.
        QMenu* menu = Named<QMenu>(&frame, "Окно");
        QVERIFY(menu != nullptr && menu->menuAction()->isVisible());
        // Emitting aboutToShow, as opening the menu would, makes the menu list its entries before
        // they are read without showing it on screen.
        emit menu->aboutToShow();
        QStringList entries;
        QAction* toB = nullptr;
        for (QAction* action : menu->actions()) {
            // Only checkable entries name scenes; separators and plain commands are skipped. The
            // active scene's entry is marked " *", so the expected list is "&1 a.q8l *", "&2
            // b.q8l".
            if (action->isSeparator() || !action->isCheckable()) continue;
            entries << action->text() + (action->isChecked() ? " *" : "");
            if (action->text().endsWith("b.q8l")) toB = action;
        }
        QCOMPARE(entries, QStringList({"&1 a.q8l *", "&2 b.q8l"}));
        toB->trigger();
        QCOMPARE(frame.ActiveChild()->windowTitle(), "b.q8l");
        QVERIFY(SubWindowOf(*frame.ActiveChild())->isMaximized());
        QTRY_VERIFY(ShowsBox(*frame.ActiveChild()));
    }

    // Two files called room.q8l in folders one and two must get recent labels that tell them apart
    // by folder; the last opened, gone.q8l, is entry 1, then second, then first.
    void recentEntriesAreToldApartAndDropGoneFiles() {
        QDir(files_.path()).mkpath("one");
        QDir(files_.path()).mkpath("two");
        const QString first = WriteBoxScene(files_.path() + "/one", "room.q8l");
        const QString second = WriteBoxScene(files_.path() + "/two", "room.q8l");
        const QString gone = WriteBoxScene(files_.path(), "gone.q8l");
        CQ8OrviApp& app = Start({first, second, gone});
        CMainFrame& frame = app.MainFrame();
        QVERIFY(frame.Action(kCmdRecentFile)->text().startsWith("&1 gone.q8l"));
        const QString secondLabel = frame.Action(kCmdRecentFile + 1)->text();
        const QString firstLabel = frame.Action(kCmdRecentFile + 2)->text();
        QVERIFY2(secondLabel.contains("room.q8l") && secondLabel.contains("two"), qPrintable(secondLabel));
        QVERIFY2(firstLabel.contains("room.q8l") && firstLabel.contains("one"), qPrintable(firstLabel));
        // A recent entry whose file has gone says so once and leaves the list.
        frame.Action(kCmdClose)->trigger();  // gone.q8l is the active scene
        QTRY_COMPARE(frame.Children().size(), 2);
        QVERIFY(QFile::remove(gone));
        MessageCatcher catcher;
        // The missing file gives exactly one message and drops out of the list, leaving two
        // entries, so the third menu entry is hidden.
        frame.Action(kCmdRecentFile)->trigger();
        QCOMPARE(catcher.count, 1);
        QCOMPARE(app.RecentFiles(), QStringList({second, first}));
        QVERIFY(!frame.Action(kCmdRecentFile + 2)->isVisible());
    }

    // A drag offering copy or move and proposing move is accepted as a copy, and the drop also
    // ends as a copy that opens one scene.
    void droppedFilesAreTakenAsCopies() {
        CQ8OrviApp& app = Start();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(WriteBoxScene(files_.path(), "dropped.q8l"))});
        const QPoint at(200, 200);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        enter.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(&app.MainFrame(), &enter);
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(Qt::MoveAction);
        QApplication::sendEvent(&app.MainFrame(), &drop);
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
        QCOMPARE(app.MainFrame().Children().size(), 1);
        // Only moving is offered: refused, the file stays where it is.
        QDragEnterEvent moveOnly(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&app.MainFrame(), &moveOnly);
        QVERIFY(!moveOnly.isAccepted());
    }

    void thePictureIsCopiedFromTheMenuAndTheKeyboard() {
        CQ8OrviApp& app = Start({WriteBoxScene(files_.path(), "box.q8l")});
        CMainFrame& frame = app.MainFrame();
        CChildFrame& child = *frame.ActiveChild();
        QMenu* edit = Named<QMenu>(&frame, "Правка");
        QVERIFY(edit != nullptr && edit->menuAction()->isVisible());
        QApplication::clipboard()->clear();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        child.ViewWidget().setFocus();
        // Ctrl+C goes to the focused view; the copied picture must be PNG data sized in device
        // pixels, so on a scaled screen it is larger than the widget's logical size.
        QTest::keyClick(&child.ViewWidget(), Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(QApplication::clipboard()->mimeData()->formats().contains("image/png"));
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), DeviceSize(child.ViewWidget()));
        QCOMPARE(QColor(copied.pixel(copied.width() - 3, 3)), kBackground);
        // To a file: a PNG save dialog, the name typed without its extension.
        const QString target = files_.path() + "/picture";
        // The save dialog's answer is arranged before the command runs; the name is given without
        // ".png", and the saved file is then expected under target plus ".png".
        SaveThroughFileDialog(target);
        frame.Action(kCmdCopyToFile)->trigger();
        const QImage saved(target + ".png");
        QCOMPARE(saved.size(), copied.size());
        QCOMPARE(QColor(saved.pixel(saved.width() - 3, 3)), kBackground);
    }

    // F9 opens the photo window, found among the top-level widgets; after at least two passes it
    // is stopped, copied and saved at the view's device size, then restarted, and closing the
    // scene must destroy it.
    void thePhotoRefinesIsSavedAndCopiedAndGoesWithItsScene() {
        CQ8OrviApp& app = Start({WriteBoxScene(files_.path(), "box.q8l")});
        CMainFrame& frame = app.MainFrame();
        CChildFrame& child = *frame.ActiveChild();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QAction* photoAction = frame.Action(kCmdPhoto);
        QVERIFY(photoAction != nullptr);
        QCOMPARE(photoAction->shortcut(), QKeySequence(Qt::Key_F9));
        photoAction->trigger();
        QPointer<PhotoWindow> photo;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<PhotoWindow*>(w)) photo = p;
        QVERIFY(photo != nullptr);
        QTRY_VERIFY(photo->PassesDone() >= 2);
        // Every button, spin box and progress bar in the photo window must have an accessible
        // name, because the buttons below are found by accessible name and failures print the
        // widget's class.
        for (QWidget* w : photo->findChildren<QWidget*>())
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                qobject_cast<QProgressBar*>(w))
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->metaObject()->className()));
        const auto button = [&photo](const char* name) {
            for (QPushButton* b : photo->findChildren<QPushButton*>())
                if (b->accessibleName() == QString::fromUtf8(name)) return b;
            return static_cast<QPushButton*>(nullptr);
        };
        button("Стоп")->click();
        QVERIFY(!photo->Working());
        QApplication::clipboard()->clear();
        button("Копировать")->click();
        QTRY_VERIFY(QApplication::clipboard()->mimeData()->formats().contains("image/png"));
        QCOMPARE(QApplication::clipboard()->image().size(), DeviceSize(child.ViewWidget()));
        const QString target = files_.path() + "/photo.png";
        SaveThroughFileDialog(target);
        button("Сохранить")->click();
        QCOMPARE(QImage(target).size(), DeviceSize(child.ViewWidget()));
        // Taken again and left working: closing the scene ends it.
        button("Снять заново")->click();
        QVERIFY(photo->Working());
        // Closing the scene's window while the photo is still working must destroy the photo
        // window, which the QPointer shows by becoming null.
        SubWindowOf(child)->close();
        QTRY_VERIFY(photo.isNull());
    }
};

int main(int argc, char* argv[]) {
    // The test object runs through RunGuiTests rather than QTEST_MAIN, with the program's own
    // arguments.
    WindowsGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "WindowsGuiTest.moc"
