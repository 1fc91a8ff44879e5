// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "ViewCanvas.h"
#include "platform/EglSurface.h"

namespace q8 {

// Bitmap mode: the view draws into an off-screen context and its picture is
// painted into the widget.
class BitmapCanvas : public QWidget, public ViewCanvas {
    Q_OBJECT
  public:
    // Builds the canvas for a parent; the view is attached later through SetView.
    explicit BitmapCanvas(QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    // Keeps a non-owning pointer to the view and draws nothing itself; nullptr is accepted, and
    // CChildFrame's destructor passes it before the view is destroyed.
    void SetView(CQ8OrviView* view) override { view_ = view; }

    // The GL calls from here down go to surface_, not to a window of the widget, which only shows
    // what the surface renders.
    GlSetupStep Setup() override { return surface_.Setup(); }
    int ColourDepth() const override { return surface_.ColourDepth(); }
    bool MakeCurrent() override { return surface_.MakeCurrent(); }
    void DoneCurrent() override { surface_.DoneCurrent(); }
    bool IsCurrent() const override { return surface_.IsCurrent(); }
    bool Resize(int width, int height) override { return surface_.Resize(width, height); }
    void Present() override { surface_.Present(); }
    // True marks this as the off-screen canvas that CQ8OrviViewWidget picks when window mode is
    // off.
    bool IsBitmap() const override { return true; }
    RgbaImage Snapshot() const override { return surface_.Snapshot(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Held by value, so it is destroyed together with the canvas.
    EglSurface surface_;
    CQ8OrviView* view_ = nullptr;
};

}  // namespace q8
