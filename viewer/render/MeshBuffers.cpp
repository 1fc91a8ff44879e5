// SPDX-License-Identifier: MIT
#include "render/MeshBuffers.h"

#include <cstddef>
#include <cstdio>
#include <limits>
#include <string_view>

#include "render/GL.h"
#include "scene/ForEachBody.h"

namespace q8 {

namespace {

// Corners of one buffer: 48 MB of vertices and normals. A larger body has a
// buffer of its own.
constexpr std::size_t kBufferCorners = std::size_t{1} << 21;

// Bodies are stored as unindexed triangles, three corners each.
std::size_t CornersOf(const CBrepObj& body) {
    return 3 * static_cast<std::size_t>(body.TriangleCount());
}

}  // namespace

// The drawing order is the order in which ForEachBody visits the bodies; Upload packs the buffers
// in this same order.
std::vector<const CBrepObj*> BodiesInDrawingOrder(const CZovNode& root) {
    std::vector<const CBrepObj*> bodies;
    ForEachBody(root, [&](const CBrepObj& body) { bodies.push_back(&body); });
    return bodies;
}

bool HasBufferObjects(const char* version, const char* extensions) {
    int major = 0, minor = 0;
    // sscanf reads the leading major.minor, so "2.1 Mesa" gives 2 and 1. Version 1.5 or later has
    // buffer objects in core.
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 1 || (major == 1 && minor >= 5)))
        return true;
    if (extensions == nullptr) return false;
    // Whole names only: a longer name may start with this one.
    constexpr std::string_view name = "GL_ARB_vertex_buffer_object";
    // Walks the space-separated names and compares each whole one, so a longer name that merely
    // starts with the wanted one does not match.
    for (std::string_view rest = extensions; !rest.empty();) {
        const auto space = rest.find(' ');
        if (rest.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

bool RendersInProcessMemory(const char* renderer) {
    if (renderer == nullptr) return false;
    const std::string_view name = renderer;
    // Returns true when the renderer string contains any of these software rasterizer names
    // anywhere.
    for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (name.find(software) != std::string_view::npos) return true;
    return false;
}

MeshBuffers::~MeshBuffers() {
    Release();
}

void MeshBuffers::Release() {
    if (!names_.empty()) glDeleteBuffers(static_cast<GLsizei>(names_.size()), names_.data());
    names_.clear();
    slots_.clear();
    // Resetting available_ to -1 makes the next BeforeFrame query the capabilities again in the
    // then-current context.
    available_ = -1;
    frames_ = 0;
    tried_ = false;
}

void MeshBuffers::BeforeFrame(const CZovNode& root, bool counted) {
    // Buffer support and the upload decision are worked out once and reused until Release.
    if (available_ < 0) {
        available_ = HasBufferObjects(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                      reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
                         ? 1
                         : 0;
        // Uploads happen only when buffer objects exist and either the storage setting demands
        // them, or it defers to the renderer and the renderer is not a software one.
        upload_ = available_ == 1 &&
                  (storage_ == BodyStorage::BufferObjects ||
                   (storage_ == BodyStorage::AsTheRendererSuits &&
                    !RendersInProcessMemory(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))));
    }
    if (available_ == 0) return;
    // No array buffer is left bound at the start of a frame, so client-memory pointers are read as
    // addresses.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The upload is tried once, on the second counted frame. The first counted call raises frames_
    // to 1 and returns; the second raises it to 2 and uploads.
    if (!upload_ || !counted || tried_ || ++frames_ < 2) return;
    tried_ = true;
    if (!Upload(root)) {
        Release();
        // Release cleared tried_, so it is set again to keep a failed upload from repeating every
        // frame.
        tried_ = true;  // client arrays from now on
    }
}

// Packs the bodies in drawing order: each buffer holds its vertices, then
// its normals. False when the driver runs out of memory; nothing is kept then.
bool MeshBuffers::Upload(const CZovNode& root) {
    const std::vector<const CBrepObj*> bodies = BodiesInDrawingOrder(root);
    // Up to eight pending errors are drained so that the check after each buffer sees only errors
    // from this upload.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) continue;  // earlier errors are not ours
    for (std::size_t begin = 0; begin < bodies.size();) {
        std::size_t end = begin, corners = 0;
        // Consecutive bodies are grouped until the next one would pass kBufferCorners (2^21 =
        // 2,097,152). The first body always joins, so bodies of 1.5M and 1M corners land in
        // separate buffers, and an oversized body gets a buffer of its own.
        do corners += CornersOf(*bodies[end++]);
        while (end < bodies.size() && corners + CornersOf(*bodies[end]) <= kBufferCorners);
        // half is the byte size of the vertex part. Normals start at offset half, and the buffer
        // holds 2·half bytes.
        const std::size_t half = corners * sizeof(Point3f);
        GLuint name = 0;
        glGenBuffers(1, &name);
        names_.push_back(name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(2 * half), nullptr, GL_STATIC_DRAW);
        std::size_t first = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const CBrepObj& body = *bodies[i];
            const std::size_t bytes = CornersOf(body) * sizeof(Point3f);
            const std::size_t at = first * sizeof(Point3f);
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                            body.Vertices());
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(half + at), static_cast<GLsizeiptr>(bytes),
                            body.Normals());
            // The slot records the buffer name, vertex offset 0, normal offset half and the body's
            // first corner, which is where its draws start.
            slots_[&body] = {name, nullptr, reinterpret_cast<const void*>(half), static_cast<int>(first)};
            first += CornersOf(body);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // names_ gains each buffer as soon as it is generated, so the Release that follows a false
        // result deletes every partial buffer.
        if (glGetError() != GL_NO_ERROR) return false;
        begin = end;
    }
    return true;
}

MeshSlot MeshBuffers::SlotOf(const CBrepObj& body) const {
    const auto found = slots_.find(&body);
    // A body with no uploaded slot is drawn from client memory through BlockSlot.
    if (found != slots_.end()) return found->second;
    return BlockSlot(body);
}

MeshSlot ClientSlot(const CBrepObj& body) {
    return {0, body.Vertices(), body.Normals(), 0};
}

MeshSlot BlockSlot(const CBrepObj& body) {
    // first is the body's corner offset inside its shared corner block. For example, vertices 300
    // points into the block give first = 300.
    const std::ptrdiff_t first = body.Vertices() - body.CornerBlock();
    // Falls back to the body's own arrays when the offset is negative or when first plus three
    // corners per triangle would pass the int range.
    if (first < 0 ||
        first > std::numeric_limits<int>::max() - 3 * static_cast<std::ptrdiff_t>(body.TriangleCount()))
        return ClientSlot(body);
    // The normal pointer is moved back by first, so that drawing from corner first reads the
    // body's first normal.
    return {0, body.CornerBlock(), body.Normals() - first, static_cast<int>(first)};
}

}  // namespace q8
