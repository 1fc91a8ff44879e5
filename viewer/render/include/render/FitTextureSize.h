// SPDX-License-Identifier: MIT
#pragma once

#include "materials/COrviMaterial.h"
#include "scene/RgbPicture.h"

namespace q8 {

struct TextureSize {
    int width = 0;
    int height = 0;
    bool operator==(const TextureSize&) const = default;
};

// The size a picture is drawn at: each side rounded up to a power of two,
// no larger than kMaxTextureSide or the GL's own limit. 300 x 200 gives
// 128 x 128, 100 x 60 gives 128 x 64.
TextureSize FittedTextureSize(int width, int height, int glMaxTextureSize);

// Scales `picture` to its fitted size with the GLU image scaler. Needs a
// current GL context; without one, or when scaling fails, the picture is
// left as it is.
void FitTextureSize(RgbPicture& picture);

}  // namespace q8
