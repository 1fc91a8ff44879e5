// SPDX-License-Identifier: MIT
// The scene view's picture on the screen after the user's input ends and
// after the window is resized while the view has no focus, in both drawing
// modes.
#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <set>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CMoveFormWidget.h"
#include "CNumEditWidget.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GuiSupport.h"
#include "SceneWriter.h"
#include "ViewCanvas.h"
#include "view/CQ8OrviView.h"

using namespace q8;
using namespace q8::test;

namespace {

const QColor kBackground(0x10, 0x20, 0x40);  // the box scene's

// The first and last column (or row) of `line` that is not the background, or {-1, -1}.
template <class At>
std::pair<int, int> Span(int length, At at) {
    int first = -1, last = -1;
    for (int i = 0; i < length; ++i)
        if (at(i) != kBackground) {
            if (first < 0) first = i;
            last = i;
        }
    return {first, last};
}

// True when the screen shows the box scene's whole picture at the view's
// size: the background in all four corners and the box centred.
bool ShowsWholeBoxPicture(CChildFrame& child) {
    const QImage shown = ScreenPicture(child);
    const int w = shown.width(), h = shown.height();
    if (w < 40 || h < 40) return false;
    for (const QPoint corner : {QPoint(3, 3), QPoint(w - 4, 3), QPoint(3, h - 4), QPoint(w - 4, h - 4)})
        if (QColor(shown.pixel(corner)) != kBackground) return false;
    const auto [left, right] = Span(w, [&](int x) { return QColor(shown.pixel(x, h / 2)); });
    const auto [top, bottom] = Span(h, [&](int y) { return QColor(shown.pixel(w / 2, y)); });
    if (left < 0 || top < 0) return false;
    return std::abs(left + right - w) <= 4 && std::abs(top + bottom - h) <= 4;
}

// How many of the coloured row's bodies the screen shows.
int BodiesShown(CChildFrame& child) {
    const QImage shown = ScreenPicture(child);
    std::set<int> bodies;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            bodies.insert(ChannelColourOf(qRed(p), qGreen(p), qBlue(p)));
        }
    bodies.erase(-1);
    return static_cast<int>(bodies.size());
}

}  // namespace

class ViewGuiTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;
    std::unique_ptr<CQ8OrviApp> app_;

    CQ8OrviApp& Start(const QString& scene) {
        app_ = std::make_unique<CQ8OrviApp>();
        [&] {
            QVERIFY(app_->InitInstance({"Q8Orvi", scene}));
            QVERIFY(QTest::qWaitForWindowActive(&app_->MainFrame()));
        }();
        return *app_;
    }

    static void DrawingModes() {
        QTest::addColumn<bool>("windowMode");
        QTest::newRow("window") << true;
        QTest::newRow("bitmap") << false;
    }

  private slots:
    void init() { QSettings("Q8Orvi Applications", "Q8Orvi").clear(); }
    void cleanup() { app_.reset(); }

    // A window manager resizes inactive windows too: the view shows the
    // picture of its new size while the focus is elsewhere.
    void resizedWithoutFocusShowsTheWholeNewPicture_data() { DrawingModes(); }
    void resizedWithoutFocusShowsTheWholeNewPicture() {
        QFETCH(bool, windowMode);
        QSettings("Q8Orvi Applications", "Q8Orvi").setValue("Prefer/EnAcs", windowMode ? 1 : 0);
        CQ8OrviApp& app = Start(WriteBoxScene(files_.path(), "box.q8l"));
        CChildFrame& child = *app.MainFrame().ActiveChild();
        QCOMPARE(child.ViewWidget().Canvas().IsBitmap(), !windowMode);
        QTRY_VERIFY(ShowsWholeBoxPicture(child));

        auto* form = child.findChild<CMoveFormWidget*>();
        QVERIFY(form != nullptr);
        form->StepEdit()->setFocus();
        QTRY_VERIFY(form->StepEdit()->hasFocus());
        QVERIFY(child.View().Frozen());

        CMainFrame& frame = app.MainFrame();
        const QSize start = frame.size();
        for (const QSize size : {start + QSize(160, 90), start - QSize(240, 160)}) {
            const QSize before = child.ViewWidget().size();
            frame.resize(size);
            QTRY_VERIFY(child.ViewWidget().size() != before);
            QTRY_VERIFY2(ShowsWholeBoxPicture(child),
                         qPrintable(QString("%1x%2").arg(size.width()).arg(size.height())));
            QVERIFY(form->StepEdit()->hasFocus());
        }
    }

    // A drag thins a large scene's picture; the release shows every body again.
    void largeSceneShowsEveryBodyAfterADrag_data() { DrawingModes(); }
    void largeSceneShowsEveryBodyAfterADrag() {
        QFETCH(bool, windowMode);
        QSettings settings("Q8Orvi Applications", "Q8Orvi");
        settings.setValue("Prefer/EnAcs", windowMode ? 1 : 0);
        settings.setValue("Prefer/MaxObj", 3);
        settings.setValue("Prefer/MaxEvery", 4);
        const QString scene = files_.path() + "/row.q8l";
        ChannelColouredRow().save(scene.toStdString());
        CQ8OrviApp& app = Start(scene);
        CChildFrame& child = *app.MainFrame().ActiveChild();
        const int all = static_cast<int>(kChannelColours.size());
        QTRY_COMPARE(BodiesShown(child), all);

        // Through the window system, so that the button is seen held as a user holds it.
        QWidget& view = child.ViewWidget();
        QWindow* window = view.window()->windowHandle();
        const QPoint from = view.mapTo(view.window(), QPoint(view.width() / 2, view.height() / 4));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(2, 0));
        QTest::mouseMove(window, from + QPoint(4, 0));
        QTRY_COMPARE(BodiesShown(child), 2);  // ids 0 and 4 while the button is held
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(4, 0));
        QTRY_COMPARE(BodiesShown(child), all);
    }
};

int main(int argc, char* argv[]) {
    ViewGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "ViewGuiTest.moc"
