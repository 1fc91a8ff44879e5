// SPDX-License-Identifier: MIT
#pragma once

#include <unordered_map>
#include <vector>

#include "render/BodyBatch.h"

namespace q8 {

class CBrepObj;
class CZovNode;

// True when a context of this version and extension list has vertex buffer
// objects (OpenGL 1.5, or the ARB extension before it).
bool HasBufferObjects(const char* version, const char* extensions);

// True when the renderer rasterizes on the processor in this process (Mesa's
// llvmpipe and softpipe, SwiftShader): its buffer objects are copies in our own
// memory beside the bodies' arrays, and it draws those arrays as fast.
bool RendersInProcessMemory(const char* renderer);

// Where the bodies' corners are drawn from once a scene is drawn again and
// again: the renderer decides (buffer objects unless it draws in our own
// memory), or buffer objects always (to compare the two).
enum class BodyStorage { AsTheRendererSuits, BufferObjects };

// Every body under `root`, in the order frames draw them.
std::vector<const CBrepObj*> BodiesInDrawingOrder(const CZovNode& root);

// The body's own arrays, from their start (where per-body arrays such as
// texture coordinates go beside them).
MeshSlot ClientSlot(const CBrepObj& body);
// The body's place in the arrays of its corner block: bodies of one block
// name the same arrays, so that neighbours that look alike draw together.
MeshSlot BlockSlot(const CBrepObj& body);

// Buffer objects holding the bodies' float vertices and normals, so that the
// driver copies them once rather than on every draw. The bodies are packed
// in drawing order into a few large buffers, so that neighbours that look
// alike draw with one call. A scene drawn only once (a rendered picture)
// never pays for the driver's copy: the upload waits for the second frame;
// nor does a renderer that would keep that copy in our own memory.
// The bodies keep their own arrays: they refill the buffers after a context
// is replaced, give textured bodies their corners beside the coordinates,
// and serve contexts without buffer objects. Needs the owning context
// current whenever it creates or deletes.
class MeshBuffers {
  public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Called before each walk of the scene under `root`. Leaves no buffer
    // bound, whoever bound one, so that client arrays mean client memory;
    // on the second `counted` frame uploads the scene where the context has
    // buffer objects and room for them, and the storage asks for them.
    void BeforeFrame(const CZovNode& root, bool counted);
    // Takes effect from the next context; stays through Release().
    void SetStorage(BodyStorage storage) { storage_ = storage; }
    // Where to draw the body's corners from: its place in a buffer once
    // uploaded, else its own arrays.
    MeshSlot SlotOf(const CBrepObj& body) const;
    // True once a frame found buffer objects in the context.
    bool UsesBufferObjects() const { return available_ == 1; }
    // Deletes every buffer; the next frames upload again in whatever context is current.
    void Release();

  private:
    bool Upload(const CZovNode& root);

    BodyStorage storage_ = BodyStorage::AsTheRendererSuits;
    int available_ = -1;   // unknown until asked in a context
    bool upload_ = false;  // the bodies go into buffer objects in this context
    int frames_ = 0;
    bool tried_ = false;
    std::vector<unsigned> names_;
    std::unordered_map<const CBrepObj*, MeshSlot> slots_;
};

}  // namespace q8
