// SPDX-License-Identifier: MIT
#include "GuiSupport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "GlWindowCanvas.h"
#include "SceneWriter.h"
#include "render/COpenGL.h"
#include "view/CQ8OrviView.h"
#include "view/ViewContext.h"

namespace q8::test {

// Writes a scene with one item, a box from -0.5 to 0.5 on every axis, seen from (0, -10, 2), and
// returns the file's full path.
QString WriteBoxScene(const QString& folder, const QString& name) {
    SceneWriter w;
    w.corner1 = {2, 0, 0};
    w.eye = {0, -10, 2};
    NodeRecord r = MakeRecord(0, kKindBrep);
    r.faceCount = 1;
    w.item(r, BrepData({BoxFace({-0.5, -0.5, -0.5}, {0.5, 0.5, 0.5})}));
    const QString path = folder + "/" + name;
    w.save(path.toStdString());
    return path;
}

QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder + "/" + name;
    QFile file(path);
    // A file that cannot be opened is skipped silently; the path is returned either way.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

// Checks the active modal widget every 20 ms. On a message box it records text and icon, counts it
// and accepts it. After the first box polling stops unless keepAnswering is set, and while no box
// shows it goes on. The timer is tied to `this`, so it no longer fires once the catcher is
// destroyed.
void MessageCatcher::Poll() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        text = box->text();
        icon = box->icon();
        ++count;
        // whileShown runs before the box is accepted, so it still sees the box open.
        if (whileShown) whileShown();
        box->accept();
        if (!keepAnswering) return;
    }
    QTimer::singleShot(20, this, [this] { Poll(); });
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The global position comes from the widget's own mapping. sendEvent delivers at once, without
    // going through the window system.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Drag(QWidget* widget, QPoint from, QPoint to) {
    SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // One move halfway and one at the end; a drag from (10, 10) to (30, 50) passes (20, 30).
    SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// A GL window canvas gives its framebuffer. Any other canvas is first repainted, and then its
// snapshot is converted at scale 1.0. Both results are RGB32, so they compare equal to each other
// pixel for pixel.
QImage Picture(CChildFrame& child) {
    ViewCanvas& canvas = child.ViewWidget().Canvas();
    if (auto* gl = dynamic_cast<GlWindowCanvas*>(&canvas))
        return gl->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    child.ViewWidget().Canvas().Widget()->repaint();
    return ToImage(canvas.Snapshot(), 1.0).convertToFormat(QImage::Format_RGB32);
}

// Grabs the whole window from the screen and crops it to the view. Window coordinates are scaled
// by the grab's pixel ratio, so origin (8, 30) at ratio 2 crops from (16, 60).
QImage ScreenPicture(CChildFrame& child) {
    QWidget& view = child.ViewWidget();
    QWidget* window = view.window();
    const QPoint origin = view.mapTo(window, QPoint(0, 0));
    const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
    const qreal ratio = whole.devicePixelRatio();
    return whole
        .copy(QRect(QPoint(qRound(origin.x() * ratio), qRound(origin.y() * ratio)),
                    QSize(qRound(view.width() * ratio), qRound(view.height() * ratio))))
        .convertToFormat(QImage::Format_RGB32);
}

Point3d Eye(CChildFrame& child) {
    return child.Document().extents.eye();
}

bool SameEye(const Point3d& a, const Point3d& b) {
    // Each coordinate may differ by less than 1e-9.
    return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.z - b.z) < 1e-9;
}

// Scans from a third of the width and height in 6-pixel steps, stopping 12 pixels short of the
// right and bottom edges. It takes the first point whose id is non-negative and is shared by the
// four points 4 pixels away diagonally. It returns that point with the id, or nothing when no
// point qualifies.
std::optional<std::pair<QPoint, int>> ObjectSpot(CChildFrame& child) {
    COpenGL& gl = *ViewContext(child.View());
    const QImage picture = Picture(child);
    for (int y = picture.height() / 3; y < picture.height() - 12; y += 6)
        for (int x = picture.width() / 3; x < picture.width() - 12; x += 6) {
            const int id = gl.Pick(x, y);
            if (id >= 0 && gl.Pick(x - 4, y - 4) == id && gl.Pick(x + 4, y + 4) == id &&
                gl.Pick(x - 4, y + 4) == id && gl.Pick(x + 4, y - 4) == id)
                return std::pair{QPoint(x, y), id};
        }
    return std::nullopt;
}

// Polls every 20 ms until some modal widget is active, then calls `act` once with it; `act` moves
// into each new timer.
void WhenModal(std::function<void(QWidget*)> act) {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        act(dialog);
        return;
    }
    QTimer::singleShot(20, [act = std::move(act)]() mutable { WhenModal(std::move(act)); });
}

void SaveThroughFileDialog(const QString& path) {
    WhenModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        dialog->selectFile(path);
        // Accept is invoked through the meta-object, so the dialog's own checks of the name run.
        QMetaObject::invokeMethod(dialog, "accept");
        // A folder the dialog is still reading can take the answer back (on a
        // busy machine): then the dialog stays, and is answered again.
        if (dialog->isVisible()) QTimer::singleShot(50, [path] { SaveThroughFileDialog(path); });
    });
}

CQ8OrviApp& StartApp(std::unique_ptr<CQ8OrviApp>& app, QStringList arguments) {
    // The program name goes first, as it would on a real command line.
    arguments.prepend("Q8Orvi");
    app = std::make_unique<CQ8OrviApp>();
    [&] {
        QVERIFY(app->InitInstance(arguments));
        QVERIFY(QTest::qWaitForWindowExposed(&app->MainFrame()));
    }();
    return *app;
}

// Config and cache point into a temporary home, removed when the function returns, so no test
// touches the user's settings. Shared GL contexts must be set before QApplication is constructed.
// The organization and program names match those the slots use for QSettings.
int RunGuiTests(QObject& tests, int argc, char* argv[]) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Q8Orvi Applications");
    QApplication::setApplicationName("Q8Orvi");
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace q8::test
