// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "scene/RgbPicture.h"

namespace q8 {

class CBrepObj;

// What a body sets before its triangles are drawn: the face side and lighting
// model of its body type, and the material values of its library material or
// its own colour. Bodies with equal looks can share one draw call.
struct BodyLook {
    bool twoSided = false;
    // Colour 0 with both factors 0 sets no material: the one in effect stays.
    bool setsMaterial = false;
    std::array<float, 4> ambient{}, diffuse{}, specular{}, emission{};
    float shininess = 0.f;

    // Both set a material, and the same values.
    bool SameMaterialAs(const BodyLook& other) const;
};

BodyLook LookOf(const CBrepObj& body);

// The picture on a body and how its texture coordinates are placed on it.
struct BodyTexture {
    const RgbPicture* picture = nullptr;  // null: the body is drawn without one
    int pictureNumber = 0;                // 1-based within the library
    // The texture matrix: scale by (scaleU, scaleV), turn by `rotation`
    // degrees, shift by (shiftU, shiftV), composed in that order as GL
    // multiplies them, so the shift applies to the coordinates first.
    double scaleU = 1.0, scaleV = 1.0, rotation = 0.0, shiftU = 0.0, shiftV = 0.0;
    bool linearFilter = false;
    bool repeat = false;
    int combine = 0;  // bit 0 decal, else bit 1 blend, else modulate

    // A body's texture corner (u, v) as that matrix places it; what is not a
    // finite number becomes 0, so that no picture lookup goes wild.
    std::array<float, 2> Place(float u, float v) const;
};

// The texture of the body's bound library material, or else of its own
// picture, whatever the scene's display mode says about textures.
BodyTexture TextureOf(const CBrepObj& body);

}  // namespace q8
