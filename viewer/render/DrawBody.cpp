// Drawing of B-rep bodies: pass choice, material values and the mesh.
#include <algorithm>

#include "render/GL.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8 {

bool CBrepObj::TakesPart(int pass) const {
    const float t = record_.transparency;
    if (record_.material != 0) return true;  // a wanted material that is not bound: both passes
    return pass == 0 ? t <= 0.f : t != 0.f;
}

void CBrepObj::ApplyMaterial() const {
    GLenum faces = GL_FRONT;
    if (record_.bodyType == kBodyTwoSided) {
        faces = GL_FRONT_AND_BACK;
        glDisable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    } else {
        // One-sided, and the types that carry no triangles or are unknown.
        glEnable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }

    const int c = record_.colour;
    const float d = record_.diffuse, s = record_.specular, t = record_.transparency, e = record_.emission;
    // Colour 0 with both factors 0 sets no value: the previous material stays.
    if ((c & 0xFFFFFF) == 0 && d == 0.f && s == 0.f) return;
    const float rgb[3] = {static_cast<float>(c & 0xFF) / 255.f, static_cast<float>((c >> 8) & 0xFF) / 255.f,
                          static_cast<float>((c >> 16) & 0xFF) / 255.f};
    float largest = std::max({rgb[0], rgb[1], rgb[2]});
    if (!(largest > 0.f)) largest = 0.001f;
    const float ambient[4] = {rgb[0], rgb[1], rgb[2], t};
    float diffuse[4] = {rgb[0], rgb[1], rgb[2], 1.f - t};
    if (d != 0.f)
        for (int i = 0; i < 3; ++i) diffuse[i] = d * rgb[i] / largest;
    const float specular[4] = {s / largest, s / largest, s / largest, 1.f - t};
    const float emission[4] = {e, e, e, 1.f};
    glMaterialfv(faces, GL_AMBIENT, ambient);
    glMaterialfv(faces, GL_DIFFUSE, diffuse);
    glMaterialfv(faces, GL_SPECULAR, specular);
    glMaterialf(faces, GL_SHININESS, 128.f);
    glMaterialfv(faces, GL_EMISSION, emission);
}

int CBrepObj::Draw(const DrawPass& p) {
    if (p.thinEvery > 0 && p.mode != kModeSelect && record_.id % p.thinEvery != 0) return 1;
    if (SkippedAsHidden()) return 1;
    LoadSelectionName(p);
    if (!TakesPart(p.pass)) return 0;
    ApplyMaterial();
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glMultMatrixd(record_.transform.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glNormalPointer(GL_DOUBLE, 0, normals_.get());
    glTexCoordPointer(2, GL_DOUBLE, 0, texCoords_.get());
    glVertexPointer(3, GL_DOUBLE, 0, vertices_.get());
    glDrawArrays(GL_TRIANGLES, 0, 3 * triangleCount_);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    return 1;
}

}  // namespace q8
