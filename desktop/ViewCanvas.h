// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "platform/GlSurface.h"

class QWidget;

namespace q8 {

class CQ8OrviView;

// Where a view's picture appears: a widget that is also the view's GL surface.
class ViewCanvas : public IGlSurface {
  public:
    virtual QWidget* Widget() = 0;
    // The view drawn on each paint; null until its scene is set up.
    virtual void SetView(CQ8OrviView* view) = 0;
};

// An RGBA picture of the core as an image of the widget's device pixels.
QImage ToImage(const RgbaImage& picture, qreal devicePixelRatio);

}  // namespace q8
