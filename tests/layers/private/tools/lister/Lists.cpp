// SPDX-License-Identifier: MIT
// Reaches into the drawing of the core: the public surface check refuses it.
#include "render/DrawPass.h"
#include "view/Window.h"
