// SPDX-License-Identifier: MIT
#include "WindowGl.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QStringList>

#include "platform/PreferSettings.h"

namespace q8 {

namespace {

// Platforms that compose their windows in memory: a GL context may exist
// there (the offscreen one borrows an X display when it finds one), but no
// window can show it.
bool ComposesWithoutGl() {
    static const QStringList platforms{"offscreen", "minimal", "vnc", "linuxfb"};
    return platforms.contains(QGuiApplication::platformName());
}

// A context of the views' format, made current on a surface of the screen:
// fails on displays that give GL no visual, such as 8-bit ones.
bool ContextWorks() {
    QOpenGLContext context;
    context.setFormat(WindowGlFormat());
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
}

}  // namespace

QSurfaceFormat WindowGlFormat() {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    return format;
}

bool WindowGlWorks() {
    static const bool works = !ComposesWithoutGl() && ContextWorks();
    return works;
}

bool DrawsInWindow(const PreferSettings& settings) {
    return settings.enAcs != 0 && WindowGlWorks();
}

}  // namespace q8
