// SPDX-License-Identifier: MIT
// A file of the scene layer, built against the scene's usage requirements.
// With Q8_CLIMB it also includes a header of the drawing layer above, which
// must not compile.
#include "scene/CZovNode.h"
#ifdef Q8_CLIMB
#include "render/COpenGL.h"
#endif

int SceneFileProbe() {
    return static_cast<int>(sizeof(q8::CZovNode));
}
