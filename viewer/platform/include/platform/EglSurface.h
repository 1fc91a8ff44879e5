// SPDX-License-Identifier: MIT
#pragma once

#include <EGL/egl.h>

#include "platform/GlSurface.h"

namespace q8 {

// An off-screen OpenGL (compatibility profile) context on Mesa's surfaceless
// EGL platform with a pbuffer: the bitmap mode of a view, the tests and the
// command-line renderer draw through it.
class EglSurface : public IGlSurface {
  public:
    EglSurface(int width, int height) : width_(width), height_(height) {}
    ~EglSurface() override;
    EglSurface(const EglSurface&) = delete;
    EglSurface& operator=(const EglSurface&) = delete;

    GlSetupStep Setup() override;
    int ColourDepth() const override { return 32; }
    bool MakeCurrent() override;
    void DoneCurrent() override;
    bool IsCurrent() const override;
    bool Resize(int width, int height) override;
    void Present() override;
    bool IsBitmap() const override { return true; }
    RgbaImage Snapshot() const override { return image_; }

    // The last presented frame.
    const RgbaImage& Image() const { return image_; }

  private:
    bool CreatePbuffer(int width, int height);

    int width_;
    int height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    RgbaImage image_;
};

}  // namespace q8
