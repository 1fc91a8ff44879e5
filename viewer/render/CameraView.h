// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// Loads the current camera into the model-view matrix; the context calls it
// before each frame and each pick. The navigation modes implement it.
class ICameraApplier {
  public:
    virtual ~ICameraApplier() = default;
    virtual void Apply() = 0;
};

}  // namespace q8
