// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "materials/BodyLook.h"
#include "scene/NodeRecord.h"

namespace q8 {

// Where a body's corners are: a buffer object (name and byte offsets in it)
// or client memory (buffer 0 and addresses). `first` counts corners from the
// start of those arrays; for an `indexed` mesh it counts indices from the
// start of the index array instead, in its own buffer object or memory.
struct MeshSlot {
    unsigned buffer = 0;
    const void* vertices = nullptr;
    const void* normals = nullptr;
    int first = 0;
    bool indexed = false;
    unsigned indexBuffer = 0;
    const void* indices = nullptr;
    bool SameArrays(const MeshSlot& other) const {
        return buffer == other.buffer && vertices == other.vertices && indexed == other.indexed &&
               indexBuffer == other.indexBuffer && indices == other.indices;
    }
};

// One body as the batch takes it.
struct BodyPiece {
    BodyLook look;
    const Matrix4d* transform = nullptr;
    MeshSlot slot;
    int corners = 0;
    const float* texCoords = nullptr;  // only while a texture is set up
};

// The GL calls a batch is made of, so that the grouping can be checked
// without a context.
class BodyCalls {
  public:
    virtual ~BodyCalls() = default;
    // Enables lighting and the arrays and pushes the model-view matrix.
    virtual void Open() = 0;
    virtual void SetTransform(const Matrix4d& transform) = 0;  // replaces the pushed one
    virtual void SetArrays(const MeshSlot& slot, const float* texCoords) = 0;
    virtual void SetSides(bool twoSided) = 0;
    virtual void SetMaterial(const BodyLook& look) = 0;
    // Ranges of corners (of indices, for an indexed mesh) of the arrays set
    // last, in this order.
    virtual void Draw(const std::vector<int>& firsts, const std::vector<int>& counts) = 0;
    // Disables the arrays and pops the matrix.
    virtual void Close() = 0;
};

// Draws bodies in the order they come, sharing one call among neighbours that
// need no change of state between them. The order is kept: opaque bodies
// drawn in another order could change which of two equally deep surfaces
// shows. Calls only what changes from one body to the next.
class BodyBatch {
  public:
    explicit BodyBatch(BodyCalls& calls) : calls_(calls) {}
    ~BodyBatch() { Close(); }
    BodyBatch(const BodyBatch&) = delete;
    BodyBatch& operator=(const BodyBatch&) = delete;

    void Add(const BodyPiece& piece);
    // Draws what waits; the state set stays for later bodies.
    void Flush();
    // Flushes and lets go of the state, before anything else is drawn.
    void Close();

  private:
    // True when the material set last serves `look` on every face it shows.
    bool MaterialInEffect(const BodyLook& look) const;

    BodyCalls& calls_;
    bool open_ = false;
    // What GL has since Open, valid while open_. The material's sides are
    // the faces it was set for: one-sided bodies set the front only.
    bool sidesKnown_ = false, materialKnown_ = false;
    bool twoSided_ = false;
    BodyLook material_;
    Matrix4d transform_{};
    MeshSlot arrays_;
    const float* texCoords_ = nullptr;
    std::vector<int> firsts_, counts_;
};

}  // namespace q8
