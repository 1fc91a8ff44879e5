// SPDX-License-Identifier: MIT
// The scene view's picture on the screen after the user's input ends, after
// the window is resized while the view has no focus, in both drawing modes,
// and after the view moves to another window and gets a new GL context.
#include <QApplication>
#include <QMainWindow>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QScopeGuard>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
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

// A small red panel in front of a large green one that the scene draws after
// it: only the depth test the context was set up with keeps the red one in
// front.
QString WriteTwoPanelScene(const QString& folder) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.viewAngleTangent = 0.5;
    NodeRecord nearPanel = MakeRecord(1, kKindBrep);
    nearPanel.faceCount = 1;
    nearPanel.colour = 0x0000FF;
    w.item(nearPanel, BrepData({BoxFace({-0.3, -1, -0.3}, {0.3, -0.9, 0.3})}));
    NodeRecord farPanel = MakeRecord(2, kKindBrep);
    farPanel.faceCount = 1;
    farPanel.colour = 0x00FF00;
    w.item(farPanel, BrepData({BoxFace({-1, 1, -1}, {1, 1.1, 1})}));
    const QString path = folder + "/panels.q8l";
    w.save(path.toStdString());
    return path;
}

// True when the screen shows the near red panel at the view's centre.
bool ShowsNearPanelInFront(CChildFrame& child) {
    const QImage shown = ScreenPicture(child);
    if (shown.isNull()) return false;
    const QRgb centre = shown.pixel(shown.width() / 2, shown.height() / 2);
    return qRed(centre) > qGreen(centre) + 10;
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

    // Where contexts are not shared, Qt destroys a GL widget's context when
    // the widget moves to another window and makes a new one there: the view
    // lets its GL objects go with the old context and draws its scene in the
    // new one, set up as the first, there and back.
    void viewMovedToAnotherWindowDrawsInItsNewContext() {
        QApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
        const auto shareAgain = qScopeGuard([] { QApplication::setAttribute(Qt::AA_ShareOpenGLContexts); });
        QSettings("Q8Orvi Applications", "Q8Orvi").setValue("Prefer/EnAcs", 1);
        CQ8OrviApp& app = Start(WriteTwoPanelScene(files_.path()));
        CChildFrame& child = *app.MainFrame().ActiveChild();
        auto* canvas = dynamic_cast<QOpenGLWidget*>(child.ViewWidget().Canvas().Widget());
        QVERIFY(canvas != nullptr);
        QTRY_VERIFY(ShowsNearPanelInFront(child));
        // The bodies' buffer objects are made by the second frame.
        canvas->repaint();
        canvas->repaint();

        QWidget& view = child.ViewWidget();
        QSplitter& splitter = child.Splitter();
        const int place = splitter.indexOf(&view);
        QWidget other;
        auto* layout = new QVBoxLayout(&other);
        layout->setContentsMargins(0, 0, 0, 0);
        other.resize(400, 300);
        for (QWidget* host : {&other, static_cast<QWidget*>(nullptr)}) {
            int lost = 0;
            connect(canvas->context(), &QOpenGLContext::aboutToBeDestroyed, this, [&lost] { ++lost; });
            if (host != nullptr) {
                layout->addWidget(&view);
                view.show();
                host->show();
                QVERIFY(QTest::qWaitForWindowExposed(host));
            } else {
                splitter.insertWidget(place, &view);
                view.show();
                other.hide();  // it would cover the scene's window
            }
            QTRY_COMPARE(lost, 1);
            QTRY_VERIFY(ShowsNearPanelInFront(child));
            canvas->repaint();
            QTRY_VERIFY(ShowsNearPanelInFront(child));
        }
    }
};

int main(int argc, char* argv[]) {
    ViewGuiTest test;
    return RunGuiTests(test, argc, argv);
}

#include "ViewGuiTest.moc"
