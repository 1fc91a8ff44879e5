// SPDX-License-Identifier: MIT
#include "CQ8OrviViewWidget.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "BitmapCanvas.h"
#include "GlWindowCanvas.h"
#include "InputTranslation.h"
#include "QtPlatform.h"
#include "Texts.h"
#include "TrackerOverlay.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// The view's cursor numbers: at rest, dragging, and while a tool waits.
Qt::CursorShape CursorFor(int shape) {
    switch (shape) {
        case kCursorDrag:
            return Qt::ClosedHandCursor;
        case kCursorTool:
            return Qt::CrossCursor;
        case kCursorHideTool:
            return Qt::PointingHandCursor;
        default:
            // Every other number, the at-rest shape among them, gets the open hand.
            return Qt::OpenHandCursor;
    }
}

}  // namespace

CQ8OrviViewWidget::CQ8OrviViewWidget(bool windowMode, QtPlatform& platform, QWidget* parent)
    : QWidget(parent), platform_(platform) {
    // windowMode fixes the kind of canvas for the widget's whole life: a GL window canvas, or the
    // off-screen BitmapCanvas.
    if (windowMode)
        canvas_ = new GlWindowCanvas(this);
    else
        canvas_ = new BitmapCanvas(this);
    overlay_ = new TrackerOverlay(this);
    // The canvas was made first, so raising the overlay keeps its drawing above the scene.
    overlay_->raise();
    // Strong focus lets both Tab and clicks give the widget focus, which it needs to receive the
    // key events below.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(Text("Вид сцены"));
    setAccessibleDescription(Text("Трехмерный вид открытой сцены"));
}

void CQ8OrviViewWidget::SetView(CQ8OrviView* view) {
    // Passing nullptr detaches the canvas and the overlay too, and every event handler below then
    // returns early.
    view_ = view;
    canvas_->SetView(view);
    overlay_->SetView(view);
    Follow();
}

void CQ8OrviViewWidget::Follow() {
    if (view_ == nullptr) return;
    // The scene and the overlay are redrawn only when the view reports a pending redraw; the
    // cursor is updated on every call.
    if (view_->TakeRedrawRequest()) {
        // A frozen scene does not change: only the zoom frame over it moves.
        if (!view_->Frozen()) canvas_->Widget()->update();
        overlay_->update();
    }
    setCursor(CursorFor(view_->CursorShape()));
}

void CQ8OrviViewWidget::RunCommand(int id) {
    if (view_ == nullptr) return;
    view_->Command(id);
    Follow();
    // Acted is what lets the frame refresh the fill panel after a command.
    emit Acted();
}

void CQ8OrviViewWidget::TakeFocus() {
    setFocus();
    if (view_ == nullptr) return;
    // Queued so that Follow and Acted run after the focus change is handled; the lambda checks
    // view_ again because the view may be cleared before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (view_ == nullptr) return;
            Follow();
            emit Acted();
        },
        Qt::QueuedConnection);
}

bool CQ8OrviViewWidget::CommandEnabled(int id) const {
    // False before a view is set and while the view is not Ready.
    return view_ != nullptr && view_->Ready() && view_->CommandEnabled(id);
}

void CQ8OrviViewWidget::mousePressEvent(QMouseEvent* event) {
    if (view_ == nullptr) return;
    // Positions reach the view in device pixels, the same units as the canvas size given to the
    // document on open.
    const QPoint p = DevicePixels(*this, event->position());
    const int flags = MouseFlags(event->buttons(), event->modifiers());
    // Only left and right presses reach the view, yet any press still runs Follow and emits Acted.
    if (event->button() == Qt::LeftButton) {
        view_->LeftDown(p.x(), p.y(), flags);
    } else if (event->button() == Qt::RightButton) {
        view_->RightDown(p.x(), p.y(), flags);
    }
    Follow();
    emit Acted();
}

void CQ8OrviViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (view_ == nullptr) return;
    const QPoint p = DevicePixels(*this, event->position());
    // Moves do not emit Acted; only presses, releases and commands refresh the fill panel.
    view_->MouseMove(p.x(), p.y(), MouseFlags(event->buttons(), event->modifiers()));
    Follow();
}

void CQ8OrviViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (view_ == nullptr) return;
    const QPoint p = DevicePixels(*this, event->position());
    if (event->button() == Qt::LeftButton)
        view_->LeftUp(p.x(), p.y(), MouseFlags(event->buttons(), event->modifiers()));
    else if (event->button() == Qt::RightButton)
        view_->RightUp();
    Follow();
    emit Acted();
}

void CQ8OrviViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || view_ == nullptr) return;
    const QPoint p = DevicePixels(*this, event->position());
    view_->LeftDoubleClick(p.x(), p.y(), MouseFlags(event->buttons(), event->modifiers()));
    Follow();
}

void CQ8OrviViewWidget::keyPressEvent(QKeyEvent* event) {
    if (view_ == nullptr) return;
    platform_.SetKeyHeld(true);
    // The count is kept at least 1 for events that report 0; key events carry no buttons, so these
    // come from the application.
    view_->KeyDown(VirtualKey(event->key()), std::max(event->count(), 1),
                   MouseFlags(QGuiApplication::mouseButtons(), event->modifiers()));
    Follow();
}

void CQ8OrviViewWidget::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored, so a key held down stays held between repeats and the view
    // sees a single KeyUp.
    if (event->isAutoRepeat() || view_ == nullptr) return;
    platform_.SetKeyHeld(false);
    view_->KeyUp();
    Follow();
}

void CQ8OrviViewWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (view_ == nullptr) return;
    view_->FocusGained();
    Follow();
}

void CQ8OrviViewWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (view_ == nullptr) return;
    // Losing focus clears the held-key state, because the matching release may go to another
    // widget.
    platform_.SetKeyHeld(false);
    view_->FocusLost();
    Follow();
    // The overlay is repainted even when the view asks for no redraw.
    overlay_->update();
}

void CQ8OrviViewWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Canvas and overlay always cover the whole widget.
    canvas_->Widget()->setGeometry(rect());
    overlay_->setGeometry(rect());
}

}  // namespace q8
