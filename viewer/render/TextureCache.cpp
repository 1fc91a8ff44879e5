// SPDX-License-Identifier: MIT
#include "render/TextureCache.h"

#include "render/GL.h"
#include "scene/RgbPicture.h"

namespace q8 {

TextureCache::~TextureCache() {
    Clear();
}

// Deletes every texture object the cache made, so the GL context that made them has to be current,
// then forgets all of them.
void TextureCache::Clear() {
    for (const auto& [picture, name] : names_) {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
    }
    names_.clear();
}

void TextureCache::Bind(const RgbPicture& picture, int generation) {
    // A generation other than the stored one deletes every texture before the lookup, so that each
    // picture is uploaded again for the new generation.
    if (generation != generation_) {
        Clear();
        generation_ = generation;
    }
    // Textures are keyed by the picture's address, so a picture already uploaded in this
    // generation is only bound.
    const auto found = names_.find(&picture);
    if (found != names_.end()) {
        glBindTexture(GL_TEXTURE_2D, found->second);
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // RGB rows of bytes need not fill whole 4-byte words (a width of 5 gives 15-byte rows), so
    // rows are read tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, picture.width, picture.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 picture.pixels.get());
    names_.emplace(&picture, name);
}

}  // namespace q8
