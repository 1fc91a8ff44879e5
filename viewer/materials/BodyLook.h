// SPDX-License-Identifier: MIT
#pragma once

#include <array>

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

}  // namespace q8
