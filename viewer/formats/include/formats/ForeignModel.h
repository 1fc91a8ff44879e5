// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace q8 {

// A model read from a file of another program (STL, OBJ, glTF, WRL...), as
// every foreign reader hands it over: a node tree with names and transforms,
// indexed triangle meshes and their materials. The scene builder makes it a
// scene like one read from a .q8l file.

struct ForeignMaterial {
    std::string name;
    std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1.f};  // RGBA, alpha = 1 - transparency
    std::array<float, 3> emissive{0.f, 0.f, 0.f};
    // The picture of the base colour: an absolute path, or its encoded bytes
    // (PNG or JPEG) when the file carries it inside; both empty for none.
    std::string texturePath;
    std::vector<uint8_t> embeddedTexture;
    bool twoSided = false;
};

struct ForeignMesh {
    std::string name;
    std::vector<float> positions;   // x, y, z per vertex
    std::vector<float> normals;     // x, y, z per vertex, or empty: computed
    std::vector<float> texCoords;   // u, v per vertex, or empty
    std::vector<float> colours;     // r, g, b, a per vertex, or empty
    std::vector<uint32_t> indices;  // three per triangle, each < vertex count
    int material = -1;              // index into ForeignModel::materials, or -1
};

struct ForeignNode {
    std::string name;
    // To the parent's space; column-major like OpenGL, identity by default.
    std::array<double, 16> transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<int> meshes;  // indices into ForeignModel::meshes
    std::vector<ForeignNode> children;
};

struct ForeignModel {
    ForeignNode root;
    std::vector<ForeignMesh> meshes;
    std::vector<ForeignMaterial> materials;
    // Multiplies every coordinate to reach the unit of the viewer's scenes.
    double unitScale = 1.0;
};

// What one file may make a reader allocate; past it the file is refused.
struct ForeignLimits {
    std::size_t maxTriangles = 50'000'000;
    std::size_t maxVertices = 50'000'000;
    std::size_t maxNodes = 1'000'000;
    int maxNodeDepth = 256;
    // Pictures decoded for one model, and the pixels of each.
    std::size_t maxPictures = 256;
    std::size_t maxPicturePixels = std::size_t{8192} * 8192;
    // Bytes of the file itself (and of each file it names).
    std::size_t maxFileBytes = std::size_t{2} << 30;
};

}  // namespace q8
