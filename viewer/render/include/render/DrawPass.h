// SPDX-License-Identifier: MIT
#pragma once

#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"

namespace q8 {

class BodyBatch;
class DetailBuffers;
class GlyphFont;
class ViewCuller;
struct DetailData;
class MeshBuffers;
class TextureCache;

inline constexpr int kModeNormal = 0;
inline constexpr int kModeSelect = 1;

// One walk of the tree draws with these.
struct DrawPass {
    int mode = kModeNormal;            // kModeSelect loads selection names
    int pass = 0;                      // 0 the opaque pass, anything else the transparent one
    GlyphFont* font = nullptr;         // outline glyphs shared by every text
    int thinEvery = 0;                 // above 0: only bodies whose id is a multiple are drawn
    TextureCache* textures = nullptr;  // texture objects of the library's pictures
    MeshBuffers* meshes = nullptr;     // buffer objects of the bodies' arrays
    // Frames of a moving view: bodies the view cannot show are left out
    // (with `culler` and the bodies' boxes in `detail`), tiny ones too while
    // `moving`, and the simplified `level` of `detail` drawn where it has one.
    const ViewCuller* culler = nullptr;
    const DetailData* detail = nullptr;
    const DetailBuffers* detailBuffers = nullptr;
    int level = 0;
    bool moving = false;
    long long* drawnTriangles = nullptr;  // counts what is drawn when set
};

// Draws points, lines, arcs, circles, bodies and texts of the subtree; the
// kinds that carry no drawing are passed over.
void DrawTree(const CZovNode& node, const DrawPass& p);

// 1 when drawn (into the batch) or skipped as hidden, 0 when the body takes
// no part in this pass.
int DrawBody(const CBrepObj& body, const DrawPass& p, BodyBatch& batch);
}  // namespace q8
