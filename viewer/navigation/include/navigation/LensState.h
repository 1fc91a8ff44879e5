// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// The lens of a view's camera as viewpoints and the sector dialog see it:
// the perspective (vertical field of view in degrees, near and far clipping
// distances) and the shift of the view window at the near plane that turns
// the camera without moving eye or target. The view copies it from and to
// its OpenGL context.
struct LensState {
    double fieldOfView = 0.0;
    double nearDistance = 0.0;
    double farDistance = 0.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
};

}  // namespace q8
