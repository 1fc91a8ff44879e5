// SPDX-License-Identifier: MIT
#pragma once

// The minimal program the viewer's frames are measured against: the same
// triangles as float client arrays, one light, one material, one draw call.
#include <vector>

#include "materials/BodyLook.h"
#include "platform/EglSurface.h"
#include "render/COpenGL.h"
#include "render/GL.h"
#include "render/GlBodyCalls.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8::bench {

inline void CollectTriangles(const CZovNode& group, std::vector<float>& vertices, std::vector<float>& normals,
                             std::vector<const CBrepObj*>& bodies) {
    for (const auto& child : group.Children()) {
        if (child.group) {
            CollectTriangles(*child.group, vertices, normals, bodies);
        } else if (child.kind == kKindBrep) {
            const auto& body = static_cast<const CBrepObj&>(*child.object);
            for (int i = 0; i < 3 * body.TriangleCount(); ++i) {
                const Point3f& v = body.Vertices()[i];
                const Point3f& n = body.Normals()[i];
                vertices.insert(vertices.end(), {v.x, v.y, v.z});
                normals.insert(normals.end(), {n.x, n.y, n.z});
            }
            bodies.push_back(&body);
        }
    }
}

enum class MinimalLighting {
    OneSided,    // back faces culled, GL's default material and light
    TwoSided,    // every face lit on both sides, as two-sided bodies are
    AsTheScene,  // both sides, the first body's material, the scene's lamp and ambient light
};

// The minimal program: one light, one material, one draw call of float arrays.
struct Minimal {
    EglSurface surface;
    std::vector<float> vertices, normals;
    std::vector<uint8_t> pixels;
    bool ok = false;
    int width_, height_;

    Minimal(const CZovNode& root, const SceneData& doc, int width, int height,
            MinimalLighting lighting = MinimalLighting::OneSided)
        : surface(width, height), width_(width), height_(height) {
        std::vector<const CBrepObj*> bodies;
        CollectTriangles(root, vertices, normals, bodies);
        ok = surface.Setup() == GlSetupStep::Ok;
        pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
        const SceneExtents& e = doc.extents;
        glViewport(0, 0, width_, height_);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        const double c = 0.5 * kNearPlane;  // the sample's view-angle tangent is 0.5
        glFrustum(-c * width_ / height_, c * width_ / height_, -c, c, kNearPlane, kFarPlane);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(e.eye().x, e.eye().y, e.eye().z, e.target().x, e.target().y, e.target().z, 0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, doc.lamps[0].Position().data());
        if (lighting == MinimalLighting::OneSided)
            glEnable(GL_CULL_FACE);
        else
            glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        if (lighting == MinimalLighting::AsTheScene) LightAsTheScene(doc, bodies);
        glEnable(GL_NORMALIZE);
    }
    static void LightAsTheScene(const SceneData& doc, const std::vector<const CBrepObj*>& bodies) {
        COpenGLLamp lamp = doc.lamps[0];  // its vectors are made on asking
        glLightfv(GL_LIGHT0, GL_DIFFUSE, lamp.DiffuseVector().data());
        glLightfv(GL_LIGHT0, GL_SPECULAR, lamp.SpecularVector().data());
        if (doc.options.renderFlags() & kRenderAmbient) {
            glEnable(GL_LIGHT7);
            glLightfv(GL_LIGHT7, GL_AMBIENT, doc.ambient.data());
        }
        if (bodies.empty()) return;
        const BodyLook look = LookOf(*bodies.front());
        if (look.setsMaterial) GlBodyCalls().SetMaterial(look);
    }
    // One frame read back into `pixels`, as the viewer's bitmap mode does.
    void Frame() {
        Draw();
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    void Draw() {
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, vertices.data());
        glNormalPointer(GL_FLOAT, 0, normals.data());
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 3));
    }
};

// The process's peak resident memory over the scene's triangles.
}  // namespace q8::bench
