// SPDX-License-Identifier: MIT
#include "TrackerOverlay.h"

#include <QPainter>

#include "Texts.h"
#include "ViewCanvas.h"
#include "view/CQ8OrviView.h"

namespace q8 {

TrackerOverlay::TrackerOverlay(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the canvas beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(Text("Рамка"));
}

void TrackerOverlay::paintEvent(QPaintEvent*) {
    if (view_ == nullptr) return;
    QPainter painter(this);
    // The view's rectangles are in device pixels. Dividing by the ratio gives painter coordinates,
    // so left 200 at ratio 2 is drawn at 100.
    const qreal ratio = devicePixelRatioF();
    if (view_->ShowsSnapshot()) {
        // The snapshot carries the same ratio, so it covers the widget at logical size.
        const QImage snapshot = ToImage(view_->Snapshot(), ratio);
        if (!snapshot.isNull()) painter.drawImage(QPoint(0, 0), snapshot);
    }
    // The snapshot is drawn even when no frame is being chosen.
    if (view_->Tracker() == TrackerState::None) return;
    const PixelRect r = view_->TrackerRect();
    const QRectF frame(r.left / ratio, r.top / ratio, r.Width() / ratio, r.Height() / ratio);
    painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
}

}  // namespace q8
