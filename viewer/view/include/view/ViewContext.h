// SPDX-License-Identifier: MIT
#pragma once

#include "render/COpenGL.h"
#include "view/CQ8OrviView.h"

namespace q8 {

// The context behind `view`, or null before it is made. For the core's tests
// and benchmarks, which look inside; programs ask the view itself.
COpenGL* ViewContext(CQ8OrviView& view);

}  // namespace q8
