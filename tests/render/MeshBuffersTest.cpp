// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LoadedScene.h"
#include "render/MeshBuffers.h"
#include "scene/ForEachBody.h"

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

// Drawn from memory, the bodies of a scene name the same pair of arrays at
// their own places, so that the batch can draw neighbours with one call and
// need not name new arrays for each body; a body's own slot starts at its
// own corners, where its texture coordinates start.
TEST(MeshBuffers, BodiesOfOneSceneShareTheirArraysInDrawingOrder) {
    test::SceneWriter w;
    for (int i = 0; i < 3; ++i) {
        NodeRecord r = test::MakeRecord(i + 1, kKindBrep);
        r.faceCount = i + 1;
        std::vector<test::FaceSpec> faces;
        for (int f = 0; f <= i; ++f) faces.push_back(test::BoxFace({0, 0, f * 1.0}, {1, 1, f + 0.5}));
        w.item(r, test::BrepData(faces));
    }
    test::LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    const std::vector<const CBrepObj*> bodies = BodiesInDrawingOrder(s.root());
    ASSERT_EQ(bodies.size(), 3u);
    const MeshSlot shared = BlockSlot(*bodies[0]);
    int next = shared.first;
    for (const CBrepObj* body : bodies) {
        const MeshSlot slot = BlockSlot(*body);
        EXPECT_TRUE(slot.SameArrays(shared));
        EXPECT_EQ(slot.first, next);
        EXPECT_EQ(static_cast<const Point3f*>(slot.vertices) + slot.first, body->Vertices());
        EXPECT_EQ(static_cast<const Point3f*>(slot.normals) + slot.first, body->Normals());
        next = slot.first + 3 * body->TriangleCount();
        const MeshSlot own = ClientSlot(*body);
        EXPECT_EQ(own.vertices, body->Vertices());
        EXPECT_EQ(own.first, 0);
    }
}

}  // namespace
}  // namespace q8
