// SPDX-License-Identifier: MIT
#include "platform/EglSurface.h"

#include <EGL/eglext.h>
#include <GL/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>

namespace q8 {

namespace {

// Keeps Mesa's driver loaded once eglInitialize brought it in. eglTerminate
// would unload it and the next surface load it again; it also leaves the
// driver's names on the allocations it keeps for the life of the process, so
// that leak checking can tell them apart from ours.
void KeepGlDriverLoaded() {
    // dl_iterate_phdr calls the callback once for each loaded object; returning 0 keeps the walk
    // going over all of them.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            // Mesa drivers are recognised by "_dri.so" or "libgallium" in the loaded object's
            // path.
            if (name != nullptr && (std::strstr(name, "_dri.so") || std::strstr(name, "libgallium"))) {
                // RTLD_NOLOAD only marks the loaded object; the handle is kept on purpose.
                (void)dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace

EglSurface::~EglSurface() {
    // A display that never initialised is left as EGL_NO_DISPLAY by Setup, so nothing is released
    // or terminated for it.
    if (display_ == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

GlSetupStep EglSurface::Setup() {
    const auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // The surfaceless Mesa platform needs no window system; when the extension is missing or
    // refuses, the default display is tried instead.
    if (getPlatformDisplay != nullptr)
        display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display_ == EGL_NO_DISPLAY) display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        // The display is reset so the destructor skips eglTerminate on a display that never
        // initialised. This failure is reported as the pixel-format step.
        display_ = EGL_NO_DISPLAY;
        return GlSetupStep::ChoosePixelFormat;
    }
    KeepGlDriverLoaded();
    // Asks for a pbuffer-capable OpenGL config with 8-bit red, green and blue, a 24-bit depth
    // buffer and an 8-bit stencil buffer; only the first match is taken.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(display_, attributes, &config_, 1, &count) || count < 1)
        return GlSetupStep::ChoosePixelFormat;
    if (!eglBindAPI(EGL_OPENGL_API)) return GlSetupStep::SetPixelFormat;
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, nullptr);
    if (context_ == EGL_NO_CONTEXT) return GlSetupStep::CreateContext;
    if (!CreatePbuffer(width_, height_) || !MakeCurrent()) return GlSetupStep::MakeCurrent;
    return GlSetupStep::Ok;
}

bool EglSurface::CreatePbuffer(int width, int height) {
    // A zero or negative size still makes a 1x1 surface, but width_ and height_ keep the requested
    // values, so Present then reads an empty image.
    const EGLint attributes[] = {EGL_WIDTH, std::max(width, 1), EGL_HEIGHT, std::max(height, 1), EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, attributes);
    if (surface == EGL_NO_SURFACE) return false;
    // The old surface is released only after the new one exists, so a failed resize keeps the
    // previous surface in place.
    if (surface_ != EGL_NO_SURFACE) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(display_, surface_);
    }
    surface_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

bool EglSurface::MakeCurrent() {
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

void EglSurface::DoneCurrent() {
    if (display_ != EGL_NO_DISPLAY) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool EglSurface::IsCurrent() const {
    return context_ != EGL_NO_CONTEXT && eglGetCurrentContext() == context_ &&
           eglGetCurrentSurface(EGL_DRAW) == surface_;
}

bool EglSurface::Resize(int width, int height) {
    // The same size with a live surface only re-binds the context, with no new pbuffer.
    if (width == width_ && height == height_ && surface_ != EGL_NO_SURFACE) return MakeCurrent();
    return CreatePbuffer(width, height) && MakeCurrent();
}

void EglSurface::Present() {
    // Waits for all drawing to finish before its pixels are read back.
    glFinish();
    image_.width = std::max(width_, 0);
    image_.height = std::max(height_, 0);
    // Four bytes per RGBA pixel: 640 x 480 gives 2560-byte rows and 1,228,800 bytes.
    const std::size_t row = static_cast<std::size_t>(image_.width) * 4;
    image_.pixels.resize(row * static_cast<std::size_t>(image_.height));
    if (image_.pixels.empty()) return;
    // Packing at 1 keeps the rows in pixels exactly `row` bytes apart, with no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image_.width, image_.height, GL_RGBA, GL_UNSIGNED_BYTE, image_.pixels.data());
    // OpenGL rows run bottom-up; the image is top-down.
    std::vector<uint8_t> swap(row);
    // Rows are swapped in pairs toward the middle. For height 5, rows 0 and 4 swap, then 1 and 3,
    // and row 2 stays put.
    for (int top = 0, bottom = image_.height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = image_.pixels.data() + static_cast<std::size_t>(top) * row;
        uint8_t* b = image_.pixels.data() + static_cast<std::size_t>(bottom) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace q8
