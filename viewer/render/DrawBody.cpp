// SPDX-License-Identifier: MIT
// Drawing of B-rep bodies: pass choice, textures, and the mesh handed to the batch.
#include "materials/BodyLook.h"
#include "materials/LibraryRecords.h"
#include "render/BodyBatch.h"
#include "render/DetailBuffers.h"
#include "render/DrawPass.h"
#include "render/GL.h"
#include "render/MeshBuffers.h"
#include "render/MotionDetail.h"
#include "render/TextureCache.h"
#include "render/ViewCuller.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

// The texture of the body: 0 when none, else its picture number.
int SetupTexture(const CBrepObj& body, const DrawPass& p) {
    const SceneData& scene = *body.Document();
    if (scene.options.renderFlags() & kRenderOutlines) return 0;
    const BodyTexture texture = TextureOf(body);
    if (texture.picture == nullptr) return 0;
    p.textures->Bind(*texture.picture, scene.libraryGeneration);
    glEnable(GL_TEXTURE_2D);
    const GLint filter = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE,
              (texture.combine & 1)   ? GL_DECAL
              : (texture.combine & 2) ? GL_BLEND
                                      : GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScaled(texture.scaleU, texture.scaleV, 1.0);
    glRotated(texture.rotation, 0, 0, 1);
    glTranslated(texture.shiftU, texture.shiftV, 0);
    glMatrixMode(GL_MODELVIEW);
    return texture.pictureNumber;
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

// While the view moves, bodies under this many pixels across are left out.
constexpr double kTinyPixels = 1.5;

// Whether the frame can show the body at all.
bool InSight(const CBrepObj& body, const DetailData::Body* detail, const DrawPass& p) {
    if (p.culler == nullptr || detail == nullptr) return true;
    return p.culler->Test(detail->box, body.Record().transform, p.moving ? kTinyPixels : 0) == Sight::Visible;
}

void Count(const DrawPass& p, int corners) {
    if (p.drawnTriangles != nullptr) *p.drawnTriangles += corners / 3;
}

}  // namespace

int DrawBody(const CBrepObj& body, const DrawPass& p, BodyBatch& batch) {
    const NodeRecord& record = body.Record();
    if (p.thinEvery > 0 && p.mode != kModeSelect && record.id % p.thinEvery != 0) return 1;
    if (body.SkippedAsHidden()) return 1;
    if (p.mode == kModeSelect) {
        batch.Flush();  // what waits belongs to the previous name
        glLoadName(static_cast<GLuint>(record.id));
    }
    if (!TakesPart(body, p.pass)) return 0;
    const DetailData::Body* detail = p.detail != nullptr ? p.detail->Find(body) : nullptr;
    // A body out of sight still sets its look: a body after it that sets no
    // material of its own draws in the one in effect.
    const bool shown = InSight(body, detail, p);
    BodyPiece piece{LookOf(body), &record.transform, {}, shown ? 3 * body.TriangleCount() : 0, nullptr};
    // Texture coordinates are only fed when a texture is set up: an unused
    // array would still be converted and fetched for every corner.
    if (shown && p.textures != nullptr && body.TexCoords() != nullptr) {
        batch.Flush();  // the bodies before it draw without the texture
        if (SetupTexture(body, p) != 0) {
            piece.slot = ClientSlot(body);
            piece.texCoords = body.TexCoords();
            Count(p, piece.corners);
            batch.Add(piece);
            batch.Flush();
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            return 1;
        }
    }
    // Textured bodies keep their corners: their coordinates are per corner.
    if (shown && p.level > 0 && detail != nullptr && detail->simplified && p.detailBuffers != nullptr &&
        body.TexCoords() == nullptr) {
        piece.slot = p.detailBuffers->SlotOf(*p.detail, *detail, p.level);
        piece.corners = detail->count[static_cast<std::size_t>(p.level)];
    } else {
        piece.slot = p.meshes != nullptr ? p.meshes->SlotOf(body) : BlockSlot(body);
    }
    Count(p, piece.corners);
    batch.Add(piece);
    return 1;
}

}  // namespace q8
