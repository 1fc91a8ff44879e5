// SPDX-License-Identifier: MIT
#include "BitmapCanvas.h"

#include <QPainter>

#include "InputTranslation.h"
#include "Texts.h"
#include "view/CQ8OrviView.h"

namespace q8 {

// The surface starts at 1x1 until a resize gives it the widget's size. Every paint covers the
// whole widget, which lets Qt skip erasing it. Mouse events pass through the canvas to what lies
// beneath.
BitmapCanvas::BitmapCanvas(QWidget* parent) : QWidget(parent), surface_(1, 1) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(Text("Изображение сцены"));
}

void BitmapCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (view_ != nullptr) view_->Paint();  // at an unchanged size the last picture is kept
    // The picture is scaled for the screen's pixel ratio. With no picture yet, the widget is
    // filled with the window colour.
    const QImage image = ToImage(surface_.Image(), devicePixelRatioF());
    if (image.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(QPoint(0, 0), image);
}

// The view is given the size in device pixels, so the picture matches the screen on high-density
// displays. Before a view is set, resizes are ignored.
void BitmapCanvas::resizeEvent(QResizeEvent*) {
    if (view_ == nullptr) return;
    const QSize size = DeviceSize(*this);
    view_->Resize(size.width(), size.height());
}

}  // namespace q8
