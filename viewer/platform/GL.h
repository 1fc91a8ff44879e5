#pragma once

// The one place the OpenGL 1.1 and GLU headers come from.
#include <GL/gl.h>
#include <GL/glu.h>
