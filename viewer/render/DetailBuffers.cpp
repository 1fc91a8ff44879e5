// SPDX-License-Identifier: MIT
#include "render/DetailBuffers.h"

#include "render/GL.h"

namespace q8 {

DetailBuffers::~DetailBuffers() {
    Release();
}

// Deletes whichever buffers exist and forgets the uploaded data, so the next BeforeFrame uploads
// again.
void DetailBuffers::Release() {
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
    vertexBuffer_ = indexBuffer_ = 0;
    uploaded_.reset();
}

void DetailBuffers::BeforeFrame(const std::shared_ptr<const DetailData>& detail, bool bufferObjects) {
    // An upload happens only once per DetailData. Passing the same pointer again, or data with no
    // levels or no indices, changes nothing.
    if (!bufferObjects || !detail || detail == uploaded_ || !detail->levelsReady || detail->indices.empty())
        return;
    Release();
    uploaded_ = detail;
    const DetailData& data = *detail;
    // Up to 8 earlier errors are drained so that the check at the end sees only this upload's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) continue;  // earlier errors are not ours
    const std::size_t half = data.vertices.size() * sizeof(Point3f);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // One buffer holds the vertices followed by the normals, each part `half` bytes long.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * half), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(half), data.vertices.data());
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(half), static_cast<GLsizeiptr>(half),
                    data.normals.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        // Out of driver memory: the levels draw from the data's arrays.
        Release();
        // uploaded_ is kept after a failure so the upload is not retried each frame. SlotOf then
        // finds vertexBuffer_ at 0 and uses the arrays.
        uploaded_ = detail;
    }
}

// The slot starts at the body's first index for `level`. It draws from the buffers only when they
// hold this very data.
MeshSlot DetailBuffers::SlotOf(const DetailData& data, const DetailData::Body& body, int level) const {
    MeshSlot slot;
    slot.indexed = true;
    slot.first = body.first[static_cast<std::size_t>(level)];
    if (&data == uploaded_.get() && vertexBuffer_ != 0) {
        slot.buffer = vertexBuffer_;
        // With a buffer bound, the normals are given as a byte offset into it rather than as a
        // pointer.
        slot.normals = reinterpret_cast<const void*>(data.vertices.size() * sizeof(Point3f));
        slot.indexBuffer = indexBuffer_;
        return slot;
    }
    slot.vertices = data.vertices.data();
    slot.normals = data.normals.data();
    slot.indices = data.indices.data();
    return slot;
}

}  // namespace q8
