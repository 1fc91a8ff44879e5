// SPDX-License-Identifier: MIT
#pragma once

#include <QOpenGLWidget>

#include "ViewCanvas.h"

namespace q8 {

// Window mode: the view draws straight into a QOpenGLWidget's framebuffer,
// in paintGL and resizeGL where Qt made the context current. When Qt
// replaces the context (without shared contexts, a widget moved to another
// window gets a new one) the view lets its GL objects go with the old one
// and takes the new one.
class GlWindowCanvas : public QOpenGLWidget, public ViewCanvas {
    Q_OBJECT
  public:
    explicit GlWindowCanvas(QWidget* parent = nullptr);
    ~GlWindowCanvas() override;

    QWidget* Widget() override { return this; }
    void SetView(CQ8OrviView* view) override { view_ = view; }

    GlSetupStep Setup() override;
    int ColourDepth() const override;
    bool MakeCurrent() override;
    void DoneCurrent() override;
    bool IsCurrent() const override;
    bool Resize(int, int) override { return true; }  // the framebuffer follows the widget
    void Present() override;
    bool IsBitmap() const override { return false; }
    RgbaImage Snapshot() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

  private:
    void ContextLost();

    CQ8OrviView* view_ = nullptr;
    // The size the framebuffer was last made for.
    QSize framebufferSize_;
};

}  // namespace q8
