// SPDX-License-Identifier: MIT
#include "InputTranslation.h"

#include <QWidget>
#include <cmath>

#include "navigation/InputCodes.h"

namespace q8 {

// Only these seven navigation keys are renumbered, and every other key passes through with its Qt
// value unchanged.
int VirtualKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        default:
            return qtKey;
    }
}

// Only the left button and the Shift and Control modifiers produce flags, so right or middle
// buttons and Alt add nothing.
int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    int flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

// Each coordinate is rounded to the nearest device pixel: at ratio 1.5, x = 10.3 becomes 15.45 and
// then 15.
QPoint DevicePixels(const QWidget& widget, const QPointF& position) {
    const qreal ratio = widget.devicePixelRatioF();
    return {static_cast<int>(std::lround(position.x() * ratio)),
            static_cast<int>(std::lround(position.y() * ratio))};
}

// Sizes are rounded the same way, so a width of 101 at ratio 1.25 gives 126.25 and then 126.
QSize DeviceSize(const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    return {static_cast<int>(std::lround(widget.width() * ratio)),
            static_cast<int>(std::lround(widget.height() * ratio))};
}

}  // namespace q8
