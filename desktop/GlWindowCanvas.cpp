// SPDX-License-Identifier: MIT
#include "GlWindowCanvas.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <algorithm>

#include "InputTranslation.h"
#include "Texts.h"
#include "WindowGl.h"
#include "view/CQ8OrviView.h"

namespace q8 {

GlWindowCanvas::GlWindowCanvas(QWidget* parent) : QOpenGLWidget(parent) {
    setFormat(WindowGlFormat());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(Text("Изображение сцены"));
}

GlWindowCanvas::~GlWindowCanvas() {
    // The context dies in the base class's destructor, when this is no longer
    // a canvas to tell: the view lets go of its GL objects now instead.
    if (QOpenGLContext* c = context()) {
        disconnect(c, nullptr, this, nullptr);
        ContextLost();
    }
}

GlSetupStep GlWindowCanvas::Setup() {
    if (!isValid()) return GlSetupStep::CreateContext;
    return MakeCurrent() ? GlSetupStep::Ok : GlSetupStep::MakeCurrent;
}

int GlWindowCanvas::ColourDepth() const {
    const QSurfaceFormat f = format();
    const int colour = f.redBufferSize() + f.greenBufferSize() + f.blueBufferSize();
    // A format that does not tell its sizes is a true-colour one.
    return colour > 0 ? colour + std::max(f.alphaBufferSize(), 0) : 32;
}

bool GlWindowCanvas::MakeCurrent() {
    if (!isValid()) return false;
    makeCurrent();
    // The widget draws into its own framebuffer object, never the window's.
    context()->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    return QOpenGLContext::currentContext() == context();
}

void GlWindowCanvas::DoneCurrent() {
    if (isValid()) doneCurrent();
}

bool GlWindowCanvas::IsCurrent() const {
    return isValid() && QOpenGLContext::currentContext() == context();
}

void GlWindowCanvas::Present() {
    // Qt composes the framebuffer into the window after paintGL.
    if (QOpenGLContext* c = QOpenGLContext::currentContext()) c->functions()->glFlush();
}

RgbaImage GlWindowCanvas::Snapshot() const {
    // A format of the same bytes in another order, so that no colour is converted.
    const QImage image = const_cast<GlWindowCanvas*>(this)->grabFramebuffer().convertToFormat(
        QImage::Format_RGBA8888_Premultiplied);
    RgbaImage picture;
    if (image.isNull()) return picture;
    picture.width = image.width();
    picture.height = image.height();
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    picture.pixels.resize(row * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(image.constScanLine(y), row, picture.pixels.data() + static_cast<std::size_t>(y) * row);
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
    return picture;
}

void GlWindowCanvas::resizeEvent(QResizeEvent* event) {
    // Qt makes a new framebuffer at every resize, but the window's composition
    // follows it only when its size differs from the last one composed: a view
    // squeezed to nothing behind another scene window and then given back its
    // size would show black. Such a view keeps the framebuffer it has.
    if (event->size().isEmpty() || event->size() == framebufferSize_) return;
    framebufferSize_ = event->size();
    QOpenGLWidget::resizeEvent(event);
}

void GlWindowCanvas::initializeGL() {
    // Qt may replace the context (moving the widget to another window does where contexts
    // are not shared): the view's GL objects die with the old one.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &GlWindowCanvas::ContextLost,
            Qt::DirectConnection);
    if (view_ != nullptr) view_->AttachContext();
}

void GlWindowCanvas::ContextLost() {
    if (view_ != nullptr) view_->ReleaseContext();
}

void GlWindowCanvas::resizeGL(int, int) {
    if (view_ == nullptr) return;
    const QSize size = DeviceSize(*this);
    view_->Resize(size.width(), size.height());
}

void GlWindowCanvas::paintGL() {
    if (view_ == nullptr) return;
    view_->Paint(true);  // Qt may have made the framebuffer anew
}

}  // namespace q8
