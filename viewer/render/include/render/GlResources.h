// SPDX-License-Identifier: MIT
#pragma once

#include "render/DetailBuffers.h"
#include "render/GlyphFont.h"
#include "render/MeshBuffers.h"
#include "render/TextureCache.h"

namespace q8 {

// The GL objects one context makes from the scene: the glyph lists of the
// texts, the texture objects of the library's pictures and the buffer objects
// of the bodies' arrays and their simplified levels. Each is made on
// the first frame that needs it, so a holder emptied by Release() fills
// again on the next frame, in whatever context is current then. The scene
// and the camera live elsewhere and outlast any context.
class GlResources {
  public:
    GlyphFont& Font() { return font_; }
    TextureCache& Textures() { return textures_; }
    MeshBuffers& Meshes() { return meshes_; }
    DetailBuffers& Detail() { return detail_; }
    // Deletes every GL object; the context that made them must be current
    // (it is about to be destroyed or replaced).
    void Release() {
        font_.Release();
        textures_.Clear();
        meshes_.Release();
        detail_.Release();
    }

  private:
    GlyphFont font_;
    TextureCache textures_;
    MeshBuffers meshes_;
    DetailBuffers detail_;
};

}  // namespace q8
