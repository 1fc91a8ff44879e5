// The scene windows as a user meets them: switching, closing, failing opens
// and resizing must always leave every shown view showing its picture.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "MenuCommands.h"
#include "view/CQ8OrviView.h"

using namespace q8;
using namespace q8::test;

namespace {

const QColor kBackground(0x10, 0x20, 0x40);

QMdiSubWindow* SubWindowOf(CChildFrame& child) {
    return qobject_cast<QMdiSubWindow*>(child.parentWidget());
}

// True once the screen shows the view's background in its corners and the box in the middle.
bool ShowsBox(CChildFrame& child) {
    const QImage shown = ScreenPicture(child);
    if (shown.width() < 20 || shown.height() < 20) return false;
    const QColor corner(shown.pixel(shown.width() - 4, 4));
    const QColor middle(shown.pixel(shown.width() / 2, shown.height() / 2));
    return corner == kBackground && middle != kBackground && middle != QColor(Qt::black);
}

}  // namespace

class WindowsGuiTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& Start(QStringList arguments = {}) {
        arguments.prepend("Q8Orvi");
        app_ = std::make_unique<CQ8OrviApp>();
        [&] {
            QVERIFY(app_->InitInstance(arguments));
            QVERIFY(QTest::qWaitForWindowExposed(&app_->MainFrame()));
        }();
        return *app_;
    }
    QMdiArea& Area() { return *app_->MainFrame().findChild<QMdiArea*>(); }

  private slots:
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    // Each row: what happens to two open scenes; the active one must show its picture afterwards.
    void viewsStayDrawnThroughWindowChanges_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("switch and click") << "switch-click";
        QTest::newRow("close one") << "close";
        QTest::newRow("failed open") << "failed-open";
        QTest::newRow("restore then maximise") << "restore-maximise";
    }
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
                QTest::keyClick(frame.ActiveChild()->ViewWidget().window(), Qt::Key_Tab, Qt::ControlModifier);
                QTest::qWait(50);
                CQ8OrviViewWidget& view = frame.ActiveChild()->ViewWidget();
                QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, view.height() / 3));
                QTRY_VERIFY(ShowsBox(*frame.ActiveChild()));
            }
        } else if (change == "close") {
            frame.Action(kCmdClose)->trigger();
            QTRY_COMPARE(frame.Children().size(), 1);
        } else if (change == "failed-open") {
            // The others stay exactly as they were: the same active one, states and places.
            const auto state = [&frame] {
                QList<std::pair<bool, QRect>> windows;
                for (CChildFrame* child : frame.Children())
                    windows << std::pair{SubWindowOf(*child)->isMaximized(), SubWindowOf(*child)->geometry()};
                return windows;
            };
            const auto before = state();
            CChildFrame* active = frame.ActiveChild();
            MessageCatcher catcher;
            QVERIFY(!app.OpenDocumentFile(WriteFile(files_.path(), "bad.q8l", "not a scene")));
            QCOMPARE(catcher.count, 1);
            QCOMPARE(state(), before);
            QCOMPARE(frame.ActiveChild(), active);
        } else if (change == "restore-maximise") {
            QMdiSubWindow* sub = SubWindowOf(*frame.ActiveChild());
            sub->showNormal();
            QTest::qWait(100);
            sub->showMaximized();
        }
        CChildFrame& shown = *frame.ActiveChild();
        QVERIFY(SubWindowOf(shown)->isMaximized());
        QVERIFY(shown.ViewWidget().width() > 400);
        QTRY_VERIFY(ShowsBox(shown));
        // And it keeps showing it through keys and drags.
        QTest::keyClick(&shown.ViewWidget(), Qt::Key_Left);
        Drag(&shown.ViewWidget(), {100, 100}, {110, 104});
        QTest::qWait(100);
        QTRY_VERIFY(ShowsBox(shown));
    }
};

int main(int argc, char* argv[]) {
    WindowsGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "WindowsGuiTest.moc"
