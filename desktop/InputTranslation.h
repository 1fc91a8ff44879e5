// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QSize>
#include <Qt>

class QWidget;
class QPointF;

namespace q8 {

// The Windows virtual-key code the rotators expect for a Qt key, or the Qt
// key itself for keys they ignore.
int VirtualKey(int qtKey);
// MK_ flags for the buttons and modifiers of an event.
int MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// A widget position in the device pixels the core works in.
QPoint DevicePixels(const QWidget& widget, const QPointF& position);
// The widget's size in device pixels.
QSize DeviceSize(const QWidget& widget);

}  // namespace q8
