#include "render/MeshBuffers.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/GL.h"
#include "scene/CBrepObj.h"

namespace q8 {

bool HasBufferObjects(const char* version, const char* extensions) {
    int major = 0, minor = 0;
    if (version != nullptr && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
        (major > 1 || (major == 1 && minor >= 5)))
        return true;
    if (extensions == nullptr) return false;
    // Whole names only: a longer name may start with this one.
    constexpr std::string_view name = "GL_ARB_vertex_buffer_object";
    for (std::string_view rest = extensions; !rest.empty();) {
        const auto space = rest.find(' ');
        if (rest.substr(0, space) == name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

MeshBuffers::~MeshBuffers() {
    Release();
}

void MeshBuffers::Release() {
    for (const auto& [body, name] : names_) {
        const GLuint buffer = name;
        glDeleteBuffers(1, &buffer);
    }
    names_.clear();
    available_ = -1;
}

bool MeshBuffers::PointAt(const CBrepObj& body) {
    if (available_ < 0)
        available_ = HasBufferObjects(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                      reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
                         ? 1
                         : 0;
    if (available_ == 0) return false;
    // Vertices first, then normals, in one buffer.
    const auto half =
        static_cast<GLsizeiptr>(3 * static_cast<std::size_t>(body.TriangleCount()) * sizeof(Point3f));
    const auto found = names_.find(&body);
    if (found != names_.end()) {
        glBindBuffer(GL_ARRAY_BUFFER, found->second);
    } else {
        GLuint name = 0;
        glGenBuffers(1, &name);
        glBindBuffer(GL_ARRAY_BUFFER, name);
        glBufferData(GL_ARRAY_BUFFER, 2 * half, nullptr, GL_STATIC_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, half, body.Vertices());
        glBufferSubData(GL_ARRAY_BUFFER, half, half, body.Normals());
        names_.emplace(&body, name);
    }
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(half));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

}  // namespace q8
