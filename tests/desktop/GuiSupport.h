// SPDX-License-Identifier: MIT
// Shared pieces of the tests that drive the desktop program through real windows.
#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "math/CMatrix.h"

namespace q8 {
class CChildFrame;
class CQ8OrviApp;
}  // namespace q8

namespace q8::test {

// A scene with one box in the middle and the writer's background colour (0x00402010) around it.
QString WriteBoxScene(const QString& folder, const QString& name);

// Writes `bytes` to folder/name and gives the path.
QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes);

// Answers the next message box with OK and keeps its text and icon.
class MessageCatcher : public QObject {
  public:
    MessageCatcher() { Poll(); }
    QString text;
    int icon = -1;  // QMessageBox::Icon
    int count = 0;
    // Keep answering every box that comes (the count tells how many came).
    bool keepAnswering = false;
    // Called while a box is up, before it is answered: what else shows then.
    std::function<void()> whileShown;

  private:
    void Poll();
};

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Drag(QWidget* widget, QPoint from, QPoint to);

// The picture the view draws now, in device pixels (the GL widget's framebuffer
// or the bitmap), not what the screen shows: see ScreenPicture.
QImage Picture(CChildFrame& child);
// What the screen shows of the child's view now, in logical pixels.
QImage ScreenPicture(CChildFrame& child);

Point3d Eye(CChildFrame& child);
bool SameEye(const Point3d& a, const Point3d& b);

// A child widget of `parent` by its accessible name.
template <class Widget>
Widget* Named(QWidget* parent, const QString& name) {
    for (Widget* w : parent->findChildren<Widget*>())
        if (w->accessibleName() == name) return w;
    return nullptr;
}

// A spot (device pixels) well inside one object of the view, with its id.
std::optional<std::pair<QPoint, int>> ObjectSpot(CChildFrame& child);

// Runs `act` once the next modal dialog is up (polling), with that dialog.
void WhenModal(std::function<void(QWidget*)> act);

// Answers the next file dialog with `path` and accepts it, again for as long
// as it stays open; any other modal dialog is closed.
void SaveThroughFileDialog(const QString& path);

// Starts the program into `app` with `arguments` (the scenes to open) and
// waits until its main window is on the screen; a failure fails the test.
CQ8OrviApp& StartApp(std::unique_ptr<CQ8OrviApp>& app, QStringList arguments);

// The common main() of GUI test programs: settings and the help register in
// folders of this run only, the application named as the program names itself.
int RunGuiTests(QObject& tests, int argc, char* argv[]);

}  // namespace q8::test
