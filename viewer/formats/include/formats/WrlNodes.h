// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace q8 {

// The nodes of a VRML file that the reader keeps, as parsed and before they
// become a ForeignModel. A USE shares the node its DEF made; a name is known
// only once its node is complete, so the nodes form no cycle.
struct WrlNode;
using WrlNodePtr = std::shared_ptr<const WrlNode>;

enum class WrlKind {
    Group,  // Group, Anchor, Billboard, Collision, and Switch or LOD reduced to their choice
    Transform,
    Shape,
    Appearance,
    Material,
    ImageTexture,
    IndexedFaceSet,
    Box,
    Coordinate,
    Normal,
    Color,
    TextureCoordinate,
};

struct WrlTransform {
    std::array<float, 3> translation{0, 0, 0};
    std::array<float, 4> rotation{0, 0, 1, 0};
    std::array<float, 3> scale{1, 1, 1};
    std::array<float, 4> scaleOrientation{0, 0, 1, 0};
    std::array<float, 3> center{0, 0, 0};
};

struct WrlMaterial {
    std::array<float, 3> diffuse{0.8f, 0.8f, 0.8f};
    std::array<float, 3> emissive{0, 0, 0};
    float transparency = 0;
};

struct WrlFaceSet {
    std::vector<int32_t> coordIndex, normalIndex, colorIndex, texCoordIndex;
    bool ccw = true;
    bool solid = true;
    bool normalPerVertex = true;
    bool colorPerVertex = true;
    float creaseAngle = 0;
};

struct WrlNode {
    WrlKind kind = WrlKind::Group;
    std::string name;                  // from DEF
    std::vector<WrlNodePtr> children;  // groups and transforms
    WrlTransform transform;
    // Shape: appearance, geometry. Appearance: material, texture.
    // IndexedFaceSet: coord, normal, color, texCoord.
    std::array<WrlNodePtr, 4> links;
    WrlMaterial material;
    std::string texturePath;  // ImageTexture: the first local file, absolute
    WrlFaceSet faces;
    std::array<float, 3> boxSize{2, 2, 2};
    std::vector<float> values;  // Coordinate, Normal: 3 a point; Color: 3; TextureCoordinate: 2
};

// Slots of WrlNode::links.
inline constexpr int kAppearanceLink = 0, kGeometryLink = 1;
inline constexpr int kMaterialLink = 0, kTextureLink = 1;
inline constexpr int kCoordLink = 0, kNormalLink = 1, kColorLink = 2, kTexCoordLink = 3;

}  // namespace q8
