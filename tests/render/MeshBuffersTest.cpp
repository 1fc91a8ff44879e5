// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "render/MeshBuffers.h"

namespace q8 {
namespace {

// Bodies draw from buffer objects only where the context has them; the
// others take the client-array path.
TEST(MeshBuffers, BufferObjectsFromTheVersionOrTheExtension) {
    struct Case {
        const char* version;
        const char* extensions;
        bool expected;
    };
    const Case cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", true},
        {"1.5", nullptr, true},
        {"2.1 Mesa 10.1", nullptr, true},
        {"1.4", "GL_ARB_multitexture GL_ARB_vertex_buffer_object", true},
        {"1.4", "GL_ARB_vertex_buffer_object", true},
        {"1.4", "GL_ARB_vertex_buffer_object_extra GL_EXT_texture", false},
        {"1.1", "GL_EXT_vertex_array", false},
        {"1.1", nullptr, false},
        {nullptr, nullptr, false},
        {"garbage", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasBufferObjects(c.version, c.extensions), c.expected)
            << (c.version ? c.version : "null") << " / " << (c.extensions ? c.extensions : "null");
}

// Renderers that rasterize in this process keep a buffer object's copy in
// our own memory: the bodies draw from their arrays there.
TEST(MeshBuffers, SoftwareRenderersAreKnownByName) {
    struct Case {
        const char* renderer;
        bool expected;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) Xe Graphics)", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RendersInProcessMemory(c.renderer), c.expected) << (c.renderer ? c.renderer : "null");
}

}  // namespace
}  // namespace q8
