// SPDX-License-Identifier: MIT
#pragma once

#include "render/BodyBatch.h"
#include "render/MotionDetail.h"

namespace q8 {

// Buffer objects of the simplified levels, made in the current context from
// the detail data the frame draws with; without buffer objects the levels
// draw from the data's own arrays. Needs the owning context current whenever
// it creates or deletes.
class DetailBuffers {
  public:
    DetailBuffers() = default;
    ~DetailBuffers();
    DetailBuffers(const DetailBuffers&) = delete;
    DetailBuffers& operator=(const DetailBuffers&) = delete;

    // Before a frame that draws simplified levels of `data`.
    void BeforeFrame(const std::shared_ptr<const DetailData>& data, bool bufferObjects);
    // Where a simplified body's `level` is.
    MeshSlot SlotOf(const DetailData& data, const DetailData::Body& body, int level) const;
    void Release();

  private:
    std::shared_ptr<const DetailData> uploaded_;
    unsigned vertexBuffer_ = 0, indexBuffer_ = 0;
};

}  // namespace q8
