// Drawing of B-rep bodies: pass choice, material values and the mesh.
#include <algorithm>
#include <array>

#include "materials/COrviMaterial.h"
#include "platform/GL.h"
#include "render/DrawPass.h"
#include "render/MeshBuffers.h"
#include "render/TextureCache.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The library material applies when one is wanted, attached and bound.
const MAT_PARAM* LibraryMaterial(const CBrepObj& body) {
    return body.Record().material != 0 && body.Document()->materialLibrary != nullptr ? body.BoundMaterial()
                                                                                       : nullptr;
}

void ApplyMaterial(const CBrepObj& body) {
    const NodeRecord& record = body.Record();
    GLenum faces = GL_FRONT;
    if (record.bodyType == kBodyTwoSided) {
        faces = GL_FRONT_AND_BACK;
        glDisable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    } else {
        // One-sided, and the types that carry no triangles or are unknown.
        glEnable(GL_CULL_FACE);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }

    if (const MAT_PARAM* m = LibraryMaterial(body)) {
        const auto rgba = [](const MaterialColour& c, float alpha) {
            return std::array{c[0], c[1], c[2], alpha};
        };
        glMaterialfv(faces, GL_AMBIENT, rgba(m->ambient(), m->transparency()).data());
        glMaterialfv(faces, GL_DIFFUSE, rgba(m->diffuse(), 1.f - m->transparency()).data());
        glMaterialfv(faces, GL_SPECULAR, rgba(m->specular(), 1.f).data());
        glMaterialf(faces, GL_SHININESS, m->shininess());
        glMaterialfv(faces, GL_EMISSION, rgba(m->emission(), 1.f).data());
        return;
    }
    const int c = record.colour;
    const float d = record.diffuse, s = record.specular, t = record.transparency, e = record.emission;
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

// The texture of the bound material: 0 when none, else its picture number.
int SetupTexture(const CBrepObj& body, const DrawPass& p) {
    const NodeRecord& record = body.Record();
    const SceneData& scene = *body.Document();
    const int n = record.material;
    COrviMaterial* library = scene.materialLibrary;
    if ((scene.options.renderFlags() & kRenderOutlines) || body.BoundMaterial() == nullptr || n == 0 ||
        library == nullptr)
        return 0;
    const int slot = std::min(n, library->MaterialCount()) - 1;
    const MAT_PARAM* m = library->Material(slot);
    const RgbPicture* picture = library->MaterialPicture(slot);
    if (m == nullptr || m->pictureNumber() <= 0 || picture == nullptr || picture->empty()) return 0;
    p.textures->Bind(*picture, scene.libraryGeneration);
    glEnable(GL_TEXTURE_2D);
    const GLint filter = (record.flags & kFlagLinearFilter) ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = (record.flags & kFlagRepeatTexture) ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const int combine = record.textureCombine;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              (combine & 1)   ? GL_DECAL
              : (combine & 2) ? GL_BLEND
                              : GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScaled(1.0 / (static_cast<double>(record.textureScaleU) * m->repeatLengthU()),
             1.0 / (static_cast<double>(record.textureScaleV) * m->repeatLengthV()), 1.0);
    glRotated(record.textureRotation, 0, 0, 1);
    glTranslated(static_cast<double>(record.textureOffsetU) + m->shiftU(),
                 static_cast<double>(record.textureOffsetV) + m->shiftV(), 0);
    glMatrixMode(GL_MODELVIEW);
    return m->pictureNumber();
}

// Whether the body is drawn in the opaque (0) or transparent pass.
bool TakesPart(const CBrepObj& body, int pass) {
    const NodeRecord& record = body.Record();
    float t = record.transparency;
    if (record.material != 0) {
        const MAT_PARAM* bound = body.BoundMaterial();
        if (bound == nullptr) return true;  // a wanted material that is not bound: both passes
        t = bound->transparency();
    }
    return pass == 0 ? t <= 0.f : t != 0.f;
}

}  // namespace

int DrawBody(const CBrepObj& body, const DrawPass& p) {
    const NodeRecord& record = body.Record();
    if (p.thinEvery > 0 && p.mode != kModeSelect && record.id % p.thinEvery != 0) return 1;
    if (body.SkippedAsHidden()) return 1;
    if (p.mode == kModeSelect) glLoadName(static_cast<GLuint>(record.id));
    if (!TakesPart(body, p.pass)) return 0;
    ApplyMaterial(body);
    // Texture coordinates are only fed when a texture is set up: an unused
    // array would still be converted and fetched for every corner.
    const bool textured = p.textures != nullptr && body.TexCoords() != nullptr && SetupTexture(body, p) != 0;
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    glMultMatrixd(record.transform.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (p.meshes == nullptr || !p.meshes->PointAt(body)) {
        glNormalPointer(GL_FLOAT, 0, body.Normals());
        glVertexPointer(3, GL_FLOAT, 0, body.Vertices());
    }
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, body.TexCoords());
    }
    glDrawArrays(GL_TRIANGLES, 0, 3 * body.TriangleCount());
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
