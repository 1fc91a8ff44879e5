// SPDX-License-Identifier: MIT
#pragma once

#include <QSurfaceFormat>

namespace q8 {

struct PreferSettings;

// The format a view window asks GL for.
QSurfaceFormat WindowGlFormat();

// Whether GL can draw into this platform's windows. Decided at the first call,
// which must come before any GL widget is made: making one where window GL
// fails breaks the window's repaint for good.
bool WindowGlWorks();

// Window mode: "EnAcs" asks for it and the platform gives it.
bool DrawsInWindow(const PreferSettings& settings);

}  // namespace q8
