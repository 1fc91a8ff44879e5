// SPDX-License-Identifier: MIT
#include "render/FitTextureSize.h"

#include <algorithm>
#include <bit>

#include "render/GL.h"

namespace q8 {
namespace {

// Clamps a side into 1..limit and rounds it up to a power of two. Because limit is itself a power
// of two, the result never passes it: with limit 256, side 200 gives 256, side 300 gives 256 and
// side 0 gives 1.
int FittedSide(int side, int limit) {
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::clamp(side, 1, limit))));
}

}  // namespace

// The reported maximum is first clamped to 1..kMaxTextureSide and then rounded down to a power of
// two, so a maximum of 3000 becomes 2048 when kMaxTextureSide allows it.
TextureSize FittedTextureSize(int width, int height, int glMaxTextureSize) {
    // A power of two, so that rounding a side up never passes the limit.
    const auto limit = static_cast<int>(
        std::bit_floor(static_cast<unsigned>(std::clamp(glMaxTextureSize, 1, kMaxTextureSide))));
    return {FittedSide(width, limit), FittedSide(height, limit)};
}

void FitTextureSize(RgbPicture& picture) {
    if (picture.empty()) return;
    GLint glMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
    if (glMax <= 0) return;  // no current context
    const TextureSize size = FittedTextureSize(picture.width, picture.height, glMax);
    // A picture whose sides are already powers of two within the limit is left as it is, with no
    // allocation and no GL work.
    if (size == TextureSize{picture.width, picture.height}) return;

    RgbPicture scaled;
    scaled.width = size.width;
    scaled.height = size.height;
    scaled.pixels = AllocateUninitialised<uint8_t>(scaled.byteCount());
    // If allocation fails, the picture keeps its original size and pixels.
    if (!scaled.pixels) return;
    // Rows are packed without padding; the caller's pixel-store state is kept.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    for (const GLenum alignment : {GL_PACK_ALIGNMENT, GL_UNPACK_ALIGNMENT}) glPixelStorei(alignment, 1);
    for (const GLenum name : {GL_PACK_ROW_LENGTH, GL_PACK_SKIP_ROWS, GL_PACK_SKIP_PIXELS,
                              GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS}) {
        glPixelStorei(name, 0);
    }
    const GLint failed =
        gluScaleImage(GL_RGB, picture.width, picture.height, GL_UNSIGNED_BYTE, picture.pixels.get(),
                      scaled.width, scaled.height, GL_UNSIGNED_BYTE, scaled.pixels.get());
    glPopClientAttrib();
    // gluScaleImage returns 0 on success; on any error code the original picture is kept and the
    // scaled copy is dropped.
    if (failed == 0) picture = std::move(scaled);
}

}  // namespace q8
