#pragma once

#include <unordered_map>

namespace q8 {

class CBrepObj;

// True when a context of this version and extension list has vertex buffer
// objects (OpenGL 1.5, or the ARB extension before it).
bool HasBufferObjects(const char* version, const char* extensions);

// Buffer objects holding the bodies' float vertices and normals, so that the
// driver copies a body once rather than on every draw. A body is uploaded
// the first time it is drawn; the body keeps its own arrays, which refill the
// buffers after a context is replaced and serve the contexts without buffer
// objects. Needs the owning context current whenever it creates or deletes.
class MeshBuffers {
  public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Points the vertex and normal arrays at the body's buffer (uploading it
    // the first time) and leaves no buffer bound, so that later pointers
    // name client memory again. False when the context has no buffer
    // objects: the caller points at the body's arrays.
    bool PointAt(const CBrepObj& body);
    // Deletes every buffer; the next frame uploads again in whatever context is current.
    void Release();

  private:
    int available_ = -1;  // unknown until asked in a context
    std::unordered_map<const CBrepObj*, unsigned> names_;
};

}  // namespace q8
