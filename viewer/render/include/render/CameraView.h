// SPDX-License-Identifier: MIT
#pragma once

#include "math/CMatrix.h"

namespace q8 {

// The camera a context draws with: its viewing transform, which the context
// loads into the model-view matrix before each frame and each pick. The
// navigation modes implement it.
class ICameraView {
  public:
    virtual ~ICameraView() = default;
    virtual void ViewMatrix(Matrix4d& m) const = 0;
};

}  // namespace q8
