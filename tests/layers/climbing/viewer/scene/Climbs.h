// SPDX-License-Identifier: MIT
#pragma once

// A scene header that reaches up into the drawing: the layer check must refuse it.
#include "render/Drawer.h"
