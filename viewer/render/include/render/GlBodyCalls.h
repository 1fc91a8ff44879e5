// SPDX-License-Identifier: MIT
#pragma once

#include "render/BodyBatch.h"

namespace q8 {

// The GL calls of a batch of bodies, in the current context.
class GlBodyCalls final : public BodyCalls {
  public:
    void Open() override;
    void SetTransform(const Matrix4d& transform) override;
    void SetArrays(const MeshSlot& slot, const float* texCoords) override;
    void SetSides(bool twoSided) override;
    void SetMaterial(const BodyLook& look) override;
    void Draw(const std::vector<int>& firsts, const std::vector<int>& counts) override;
    void Close() override;

  private:
    MeshSlot arrays_;  // set last
    bool indexBound_ = false;
};

}  // namespace q8
