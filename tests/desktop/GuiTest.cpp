// SPDX-License-Identifier: MIT
// The desktop program end to end: windows, menus, the GL view in both
// drawing modes, help and About, driven through real Qt events.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

#include "AboutDialog.h"
#include "CBkgFormWidget.h"
#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviHlp.h"
#include "CQ8OrviViewWidget.h"
#include "CTabViewWidget.h"
#include "GlWindowCanvas.h"
#include "GuiSupport.h"
#include "MenuCommands.h"
#include "ModelFixtures.h"
#include "SceneWriter.h"
#include "navigation/CFrustumDlg.h"
#include "navigation/InputCodes.h"
#include "render/COpenGL.h"
#include "view/CQ8OrviView.h"
#include "view/FillCommands.h"

using namespace q8;

using namespace q8::test;

// QtTest runs each private slot below as one test, calling init before it and cleanup after it, so
// every test starts with cleared settings and ends with the program destroyed.
class GuiTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    // Filled by StartApp; a unique_ptr so cleanup, and the tests that start the program twice, can
    // destroy it and have the next start build a fresh one.
    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& Start(QStringList arguments = {}) { return StartApp(app_, std::move(arguments)); }
    // Precondition: a scene is open; the first child window in the main frame's list is the one
    // returned.
    CChildFrame& OnlyChild() { return *app_->MainFrame().Children().value(0); }
    // Keeps the ampersands of the titles, so the comparisons below name menus with their mnemonic
    // markers, and skips hidden ones, which is how the short menu without a scene is told from the
    // full one.
    QStringList VisibleMenus() {
        QStringList titles;
        for (QAction* a : app_->MainFrame().menuBar()->actions())
            if (a->isVisible()) titles << a->text();
        return titles;
    }

  private slots:
    // Clears the settings before each test so recent files, and the drawing mode one test sets, do
    // not carry into the next test.
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    // With no scene only three menus show and Close is hidden; the About text here has no
    // ampersand, unlike the "&О Q8Orvi..." expected once a scene is open.
    void startsWithoutSceneOnTheShortMenu() {
        CQ8OrviApp& app = Start();
        QVERIFY(app.MainFrame().Children().isEmpty());
        QVERIFY(!app.MainFrame().SceneMenuShown());
        QCOMPARE(VisibleMenus(), QStringList({"&Файл", "&Библиотека", "&Помощь"}));
        QVERIFY(!app.MainFrame().Action(kCmdClose)->isVisible());
        QCOMPARE(app.MainFrame().Action(kCmdAbout)->text(), "О Q8Orvi...");
        QCOMPARE(app.MainFrame().Action(kCmdOpen)->statusTip(), "Открыть сцену");
        QCOMPARE(app.MainFrame().windowTitle(), "Q8Orvi");
    }

    void opensASceneInAWindowShowingItsBackground() {
        const QString path = WriteBoxScene(files_.path(), "box.q8l");
        CQ8OrviApp& app = Start({path});
        QCOMPARE(app.MainFrame().Children().size(), 1);
        QVERIFY(app.MainFrame().SceneMenuShown());
        QCOMPARE(VisibleMenus(),
                 QStringList({"&Файл", "&Правка", "&Библиотека", "Камера", "&Окно", "&Помощь"}));
        QCOMPARE(app.MainFrame().Action(kCmdAbout)->text(), "&О Q8Orvi...");
        QVERIFY(app.MainFrame().windowTitle().contains("box.q8l"));
        CChildFrame& child = OnlyChild();
        QVERIFY(child.View().Ready());
        QVERIFY(child.Splitter().isEnabled());
        QVERIFY(child.SidePanel().width() >= 30);
        // Polled: the view draws its first picture only after start-up events are processed, and
        // until then Picture gives a null image.
        QTRY_VERIFY(!Picture(child).isNull());
        const QImage picture = Picture(child);
        // 0x00402010 holds red in its low byte.
        QCOMPARE(QColor(picture.pixel(picture.width() - 3, 3)), QColor(0x10, 0x20, 0x40));
        // The box covers the centre, so the centre must not have the background colour.
        QVERIFY(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)) != QColor(0x10, 0x20, 0x40));
        // And the window on the screen shows it too.
        QWidget& view = child.ViewWidget();
        // The corner is mapped into the main frame's coordinates because the grab below covers the
        // whole main window, not only the view.
        const QPoint corner = view.mapTo(&app.MainFrame(), QPoint(view.width() - 3, 3));
        // Polled because the screen may show the picture later than the view draws it.
        QTRY_COMPARE(
            QColor(app.MainFrame().screen()->grabWindow(app.MainFrame().winId()).toImage().pixel(corner)),
            QColor(0x10, 0x20, 0x40));
    }

    // The file holds bytes that are no scene; the expected message is the load-error text with
    // code 0, and the scene menu check is polled because the menus may change only after the
    // failed open has returned.
    void refusedFileShowsItsMessageAndLeavesNoWindow() {
        const QString bad = files_.path() + "/bad.q8l";
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a scene at all");
        file.close();
        CQ8OrviApp& app = Start();
        // The catcher starts polling when built, so it must exist before the call that raises the
        // box; it answers OK, so the modal box does not hold OpenDocumentFile forever.
        MessageCatcher catcher;
        QVERIFY(!app.OpenDocumentFile(bad));
        QCOMPARE(catcher.text, "Ошибка в " + bad + " (0)!");
        QVERIFY(app.MainFrame().Children().isEmpty());
        QTRY_VERIFY(!app.MainFrame().SceneMenuShown());
        // Other types of the table are refused with a message naming the file.
        const QString stl = WriteBoxScene(files_.path(), "model.stl");
        MessageCatcher stlCatcher;
        QVERIFY(!app.OpenDocumentFile(stl));
        QVERIFY2(stlCatcher.text.contains(stl), qPrintable(stlCatcher.text));
        // Neither refused file joins the recent files.
        QVERIFY(app.RecentFiles().isEmpty());
    }

    // A model of another program opens from the command line as a scene: its
    // cube shows lit in the middle and it joins the recent files.
    void opensAnStlModelFromTheCommandLine() {
        // WriteBinaryStl works with std::string, hence the conversions both ways.
        const QString path =
            QString::fromStdString(test::WriteBinaryStl(files_.path().toStdString(), "cube.stl"));
        CQ8OrviApp& app = Start({path});
        QCOMPARE(app.MainFrame().Children().size(), 1);
        QVERIFY(app.MainFrame().windowTitle().contains("cube.stl"));
        CChildFrame& child = OnlyChild();
        QVERIFY(child.View().Ready());
        QTRY_VERIFY(!Picture(child).isNull());
        const QImage picture = Picture(child);
        QCOMPARE(QColor(picture.pixel(3, 3)), QColor(Qt::black));
        const QColor middle(picture.pixel(picture.width() / 2, picture.height() / 2));
        // Equal channels above 60 mark a lit grey surface in the centre rather than the black
        // around it; the colour's name is printed on failure.
        QVERIFY2(middle.red() > 60 && middle.red() == middle.green() && middle.green() == middle.blue(),
                 qPrintable(middle.name()));
        QVERIFY(app.RecentFiles().contains(path));
        QVERIFY(child.Document().IsForeignModel());
    }

    void sidePanelDialogsAndFillPanelAreWired() {
        CQ8OrviApp& app = Start({Q8_SAMPLE_DIR "/room.q8l"});
        CChildFrame& child = OnlyChild();
        CTabViewWidget& panel = child.SidePanel();
        QVERIFY(panel.isVisible() && panel.isEnabled());
        QVERIFY(panel.width() >= std::min(panel.PreferredWidth(), 30));
        QVERIFY(!panel.FillPanelShown());
        QAction* fillPanel = app.MainFrame().Action(kCmdFillPanel);
        QCOMPARE(fillPanel->statusTip(), "Скрыть-показать панель заливки");
        // Each trigger toggles the panel, and the checkable action must follow it both ways.
        fillPanel->trigger();
        QVERIFY(panel.FillPanelShown() && fillPanel->isChecked());
        fillPanel->trigger();
        QVERIFY(!panel.FillPanelShown() && !fillPanel->isChecked());

        // The sector dialog from the camera menu; its Cancel leaves the camera as it was.
        QTRY_VERIFY(!Picture(child).isNull());
        const QImage before = Picture(child);
        bool found = false;
        // The sector dialog is modal, so trigger() below blocks in its event loop; this timer
        // fires inside that loop, moves the slider to its maximum and presses Cancel. found
        // records that the dialog really came up under the expected name.
        QTimer::singleShot(50, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            found = dialog != nullptr && dialog->accessibleName() == CFrustumDlg::kTitle;
            if (dialog == nullptr) return;
            if (auto* slider = dialog->findChild<QSlider*>()) slider->setValue(slider->maximum());
            if (auto* cancel = Named<QPushButton>(dialog, CFrustumDlg::kCancelText)) cancel->click();
        });
        app.MainFrame().Action(kCmdCameraSector)->trigger();
        QVERIFY(found);
        // After Cancel the picture must equal the one before, pixel for pixel, although the slider
        // was moved to its end.
        QCOMPARE(Picture(child), before);

        // Hide from the fill panel, a click on the body, and the undo bring it back.
        app.MainFrame().Action(kCmdFillPanel)->trigger();
        // ObjectSpot gives device pixels while mouse events take logical ones, hence the division
        // below: a spot at (200, 150) with a ratio of 2 is clicked at (100, 75).
        const auto spot = ObjectSpot(child);
        QVERIFY(spot.has_value());
        const QPoint at = spot->first;
        const QRgb shown = Picture(child).pixel(at);
        CBkgFormWidget& fills = child.FillPanel();
        QPushButton* hide = Named<QPushButton>(&fills, "Скрыть");
        QPushButton* undoHide = Named<QPushButton>(&fills, "Отмена скрытия");
        QVERIFY(hide != nullptr && undoHide != nullptr);
        // Hide arms a mode in which the next left click on an object hides it.
        QTest::mouseClick(hide, Qt::LeftButton);
        QWidget* view = &child.ViewWidget();
        const QPoint logical = (QPointF(at) / view->devicePixelRatioF()).toPoint();
        SendMouse(view, QEvent::MouseButtonPress, logical, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, logical, Qt::LeftButton, Qt::NoButton);
        // Polled because the view redraws after the click has been handled.
        QTRY_VERIFY(Picture(child).pixel(at) != shown);
        QCOMPARE(fills.HideUndoCount()->text(), "Отмена скрытия: 1");
        // The undo brings the hidden body back: the pixel returns to its first colour and the
        // counter to 0.
        QTest::mouseClick(undoHide, Qt::LeftButton);
        QTRY_COMPARE(Picture(child).pixel(at), shown);
        QCOMPARE(fills.HideUndoCount()->text(), "Отмена скрытия: 0");
    }

    // Calls InitInstance directly rather than StartApp so its false result can be checked; the
    // list starts with the program name, as argv does. A missing file gets the same text with code
    // 0 as the file of bad bytes.
    void startUpFailsOnARefusedScene() {
        app_ = std::make_unique<CQ8OrviApp>();
        MessageCatcher catcher;
        QVERIFY(!app_->InitInstance({"Q8Orvi", files_.path() + "/missing.q8l"}));
        QCOMPARE(catcher.text, "Ошибка в " + files_.path() + "/missing.q8l (0)!");
    }

    // Five scenes opened into a list of kRecentFileCount: the newest comes first, the oldest is
    // dropped, the fourth entry's action shows, and the first reads "&1" plus the file name. The
    // upper-case .Q8L names must open too.
    void recentFileListHoldsFour() {
        CQ8OrviApp& app = Start();
        QStringList opened;
        for (int i = 0; i < 5; ++i) {
            opened << WriteBoxScene(files_.path(), QString("scene%1.Q8L").arg(i));
            QVERIFY(app.OpenDocumentFile(opened.last()));
        }
        const QStringList recent = app.RecentFiles();
        QCOMPARE(recent.size(), kRecentFileCount);
        QCOMPARE(recent.first(), opened.last());
        QVERIFY(!recent.contains(opened.first()));
        QVERIFY(app.MainFrame().Action(kCmdRecentFile + 3)->isVisible());
        QCOMPARE(app.MainFrame().Action(kCmdRecentFile)->text(), "&1 scene4.Q8L");
    }

    // Enter and drop are sent straight to the main frame; of the two URLs only the scene opens,
    // leaving one child, while the text file (which is never written) opens nothing.
    void droppingSceneFilesOpensThem() {
        CQ8OrviApp& app = Start();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(WriteBoxScene(files_.path(), "dropped.q8l")),
                      QUrl::fromLocalFile(files_.path() + "/notes.txt")});
        const QPoint at(200, 200);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&app.MainFrame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&app.MainFrame(), &drop);
        QCOMPARE(app.MainFrame().Children().size(), 1);
        QVERIFY(app.MainFrame().windowTitle().contains("dropped.q8l"));
    }

    // A drag and then a Left key press must each move the eye; after them the view's cursor is the
    // open hand.
    void dragAndKeysTurnTheCamera() {
        CQ8OrviApp& app = Start({WriteBoxScene(files_.path(), "box.q8l")});
        CChildFrame& child = OnlyChild();
        QWidget* view = &child.ViewWidget();
        const Point3d before = Eye(child);
        Drag(view, {100, 100}, {160, 120});
        const Point3d dragged = Eye(child);
        QVERIFY(!SameEye(before, dragged));
        QTest::keyClick(view, Qt::Key_Left);
        QVERIFY(!SameEye(dragged, Eye(child)));
        QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);
        Q_UNUSED(app);
    }

    // Initial view stays disabled until the camera has moved. The Frame command arms a zoom
    // tracker, and the drag leaves it finished with a rectangle in device pixels: the logical drag
    // from (40,30) to (200,150) at a ratio of 1.5 gives left 60, top 45, width 240, height 180.
    void zoomFrameIsDrawnAndZooms() {
        Start({WriteBoxScene(files_.path(), "box.q8l")});
        CChildFrame& child = OnlyChild();
        CQ8OrviViewWidget& view = child.ViewWidget();
        QVERIFY(!view.CommandEnabled(kCmdInitialView));
        view.RunCommand(kCmdFrame);
        Drag(&view, {40, 30}, {200, 150});
        QCOMPARE(child.View().Tracker(), TrackerState::Finished);
        const qreal ratio = view.devicePixelRatioF();
        const PixelRect r = child.View().TrackerRect();
        QCOMPARE(QRect(r.left, r.top, r.Width(), r.Height()),
                 QRect(qRound(40 * ratio), qRound(30 * ratio), qRound(160 * ratio), qRound(120 * ratio)));
        // The frame is painted over the picture.
        const QImage shown = view.grab().toImage();
        // Counts black pixels on the frame's top edge (logical y 30) over 40 columns; 10 are
        // enough, as the scene behind may also be dark in places.
        int dark = 0;
        for (int x = 100; x < 140; ++x)
            if (QColor(shown.pixel(QPoint(qRound(x * ratio), qRound(30 * ratio)))) == Qt::black) ++dark;
        QVERIFY2(dark >= 10, qPrintable(QString::number(dark)));
        // A double click completes the zoom: the tracker is cleared, the view is not frozen, and
        // Initial view becomes enabled since the camera has moved.
        SendMouse(&view, QEvent::MouseButtonDblClick, {100, 100}, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(child.View().Tracker(), TrackerState::None);
        QVERIFY(!child.View().Frozen());
        QVERIFY(view.CommandEnabled(kCmdInitialView));
    }

    // The first start uses the default drawing mode, as init cleared the settings; the second,
    // after Prefer/EnAcs is set to 0, must draw into a bitmap of the same size.
    void bothDrawingModesShowTheSamePicture() {
        const QString path = WriteBoxScene(files_.path(), "box.q8l");
        Start({path});
        QTRY_VERIFY(!Picture(OnlyChild()).isNull());
        const QImage window = Picture(OnlyChild());
        app_.reset();
        QSettings("Q8Orvi Applications", "Q8Orvi").setValue("Prefer/EnAcs", 0);
        Start({path});
        QVERIFY(OnlyChild().ViewWidget().Canvas().IsBitmap());
        const QImage bitmap = Picture(OnlyChild());
        QCOMPARE(bitmap.size(), window.size());
        // A pixel counts as differing when its three channel differences sum to more than 12;
        // fewer than 1 in 200 may differ, so a 640x480 picture allows at most 1535.
        int differing = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x) {
                const QColor a(window.pixel(x, y)), b(bitmap.pixel(x, y));
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                        std::abs(a.blue() - b.blue()) >
                    12)
                    ++differing;
            }
        QVERIFY2(differing < window.width() * window.height() / 200, qPrintable(QString::number(differing)));
    }

    // The eye after one drag with a single scene open is the reference; with two scenes, the first
    // turned by five Up presses and its GL context left current, the same drag on the second must
    // give that eye and leave the first's eye as it was.
    void eachDocumentTurnsItsOwnCamera() {
        const QString path = WriteBoxScene(files_.path(), "box.q8l");
        // The drag alone, as the only scene.
        Start({path});
        Drag(&OnlyChild().ViewWidget(), {100, 100}, {160, 140});
        const Point3d alone = Eye(OnlyChild());
        app_.reset();

        CQ8OrviApp& app = Start({path});
        QVERIFY(app.OpenDocumentFile(WriteBoxScene(files_.path(), "other.q8l")));
        QCOMPARE(app.MainFrame().Children().size(), 2);
        CChildFrame& first = *app.MainFrame().Children().at(0);
        CChildFrame& second = *app.MainFrame().Children().at(1);
        // Turn the first one far off, and leave its context current.
        for (int i = 0; i < 5; ++i) QTest::keyClick(&first.ViewWidget(), Qt::Key_Up);
        const Point3d firstEye = Eye(first);
        first.ViewWidget().Canvas().MakeCurrent();
        Drag(&second.ViewWidget(), {100, 100}, {160, 140});
        QVERIFY(SameEye(Eye(second), alone));
        QVERIFY(SameEye(Eye(first), firstEye));
    }

    // A topic that does not exist falls back to Vved.htm.
    void helpShowsTopicsAndFallsBackToTheFirst() {
        CQ8OrviHlp help(Q8_HELP_FILE);
        help.ShowTopic("Camara.htm");
        QCOMPARE(help.CurrentTopic(), "Camara.htm");
        QVERIFY(help.Window()->isVisible());
        help.ShowTopic("Missing.htm");
        QCOMPARE(help.CurrentTopic(), "Vved.htm");
    }

    void helpIsFoundBesideTheProgramOrInstalledAsData() {
        // A program in <prefix>/bin; an install puts its help in <prefix>/share/q8orvi.
        const QString bin = files_.path() + "/prefix/bin";
        const QString data = files_.path() + "/prefix/share/q8orvi";
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(data));
        // With no help file anywhere, FindHelpFile still gives the path beside the program.
        QCOMPARE(FindHelpFile(bin, "Q8Orvi.qch"), bin + "/Q8Orvi.qch");
        QVERIFY(QFile::copy(Q8_HELP_FILE, data + "/Q8Orvi.qch"));
        QCOMPARE(FindHelpFile(bin, "Q8Orvi.qch"), data + "/Q8Orvi.qch");
        // A build tree's file beside the program comes first.
        QVERIFY(QFile::copy(Q8_HELP_FILE, bin + "/Q8Orvi.qch"));
        QCOMPARE(FindHelpFile(bin, "Q8Orvi.qch"), bin + "/Q8Orvi.qch");

        // Help shown before from a build tree, whose file is still there,
        // does not stand in for the installed file: the register of help
        // files names the one found.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(files_.path() + "/cache"));
        const QString builtFile = files_.path() + "/Q8Orvi.qch";
        // The built file leaves bin, so the next lookup finds only the installed copy while the
        // built file still exists elsewhere.
        QVERIFY(QFile::rename(bin + "/Q8Orvi.qch", builtFile));
        {
            CQ8OrviHlp built(builtFile);
            built.ShowTopic("Camara.htm");
            QCOMPARE(built.CurrentTopic(), "Camara.htm");
        }
        CQ8OrviHlp installed(FindHelpFile(bin, "Q8Orvi.qch"));
        installed.ShowTopic("Camara.htm");
        QCOMPARE(installed.CurrentTopic(), "Camara.htm");
        // Opens the register both help objects wrote; the namespace of the built file, which the
        // installed copy shares, must now name the installed path, so the later registration
        // replaced the earlier one.
        QHelpEngineCore known(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                              "/Q8Orvi.qhc");
        QVERIFY(known.setupData());
        QCOMPARE(known.documentationFileName(QHelpEngineCore::namespaceName(builtFile)),
                 data + "/Q8Orvi.qch");
    }

    // The labels are found by their object names.
    void aboutBoxTexts() {
        CQ8OrviHlp help(Q8_HELP_FILE);
        AboutDialog about(help);
        QCOMPARE(about.windowTitle(), "О приложении");
        QCOMPARE(about.findChild<QLabel*>("product")->text(), "Q8Orvi (Просмотр моделей)");
        QCOMPARE(about.findChild<QLabel*>("version")->text(), "Version: " Q8_VERSION);
        QVERIFY(about.findChild<QLabel*>("created")->text().startsWith("Создано: "));
        QVERIFY(!about.findChild<QLabel*>("copyright")->text().isEmpty());
        QVERIFY(!about.findChild<QLabel*>("company")->text().isEmpty());
        QCOMPARE(about.findChild<QLabel*>("license")->text(), "Распространяется по лицензии MIT");
    }

    // Every widget whose class lies in the q8 namespace, and every menu, menu bar, splitter, MDI
    // area and status bar, needs an accessible name; failures list the class and its parent's
    // class.
    void everyControlAndMenuHasAnAccessibleName() {
        CQ8OrviApp& app = Start({WriteBoxScene(files_.path(), "box.q8l")});
        QStringList unnamed;
        for (QWidget* w : app.MainFrame().findChildren<QWidget*>()) {
            const bool ours = QString(w->metaObject()->className()).startsWith("q8::");
            const bool control = qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w) ||
                                 qobject_cast<QSplitter*>(w) || qobject_cast<QMdiArea*>(w) ||
                                 qobject_cast<QStatusBar*>(w);
            if ((ours || control) && w->accessibleName().isEmpty())
                unnamed << QString(w->metaObject()->className()) + " in " +
                               w->parent()->metaObject()->className();
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QVERIFY(OnlyChild().SidePanel().accessibleName() == "Панель");
        // Every visible item of each top-level menu that is not a separator must have text.
        for (QAction* menu : app.MainFrame().menuBar()->actions())
            for (QAction* a : menu->menu()->actions())
                QVERIFY(a->isSeparator() || !a->text().isEmpty() || !a->isVisible());
    }
};

int main(int argc, char* argv[]) {
    GuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "GuiTest.moc"
