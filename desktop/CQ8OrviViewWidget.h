// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "ViewCanvas.h"

namespace q8 {

class CQ8OrviView;
class QtPlatform;
class TrackerOverlay;

// Hosts one CQ8OrviView: passes it the widget's input in device pixels with
// the codes it expects, and repaints, sets the cursor and shows the zoom
// frame as the view asks. Input does no GL: the view changes its state and
// asks for a repaint, or makes its context current itself for a pick.
class CQ8OrviViewWidget : public QWidget {
    Q_OBJECT
  public:
    // `windowMode` draws through a QOpenGLWidget, otherwise through an off-screen bitmap.
    CQ8OrviViewWidget(bool windowMode, QtPlatform& platform, QWidget* parent = nullptr);

    ViewCanvas& Canvas() { return *canvas_; }
    void SetView(CQ8OrviView* view);
    void RunCommand(int id);
    bool CommandEnabled(int id) const;
    // For the side panel's controls: the keyboard focus, then a repaint as
    // the view asks once the caller acted on it.
    void TakeFocus();

  signals:
    // A command ran or a click reached the view: panels showing its state follow.
    void Acted();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // After the view handled something: repaint when it asks, and its cursor.
    void Follow();

    QtPlatform& platform_;
    ViewCanvas* canvas_ = nullptr;
    TrackerOverlay* overlay_ = nullptr;
    CQ8OrviView* view_ = nullptr;
};

}  // namespace q8
