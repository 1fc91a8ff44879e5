// SPDX-License-Identifier: MIT
#pragma once

// The one place the OpenGL and GLU headers come from. Functions past 1.1
// (buffer objects) are declared too; callers check the context offers them.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glu.h>
