// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "math/CMatrix.h"

namespace q8 {

class CZovNode;
struct RgbPicture;
struct SceneData;

// What the exporters write: the visible bodies of a scene as the view shows
// them, in the scene's own axes (z up) and file units, with world
// placements applied, plus the lamps and cameras. Each format takes from it
// what it can carry.

struct ExportPicture {
    // 1-based in the library (a model's own pictures take the next free
    // numbers); it names the picture's file.
    int pictureNumber = 0;
    const RgbPicture* picture = nullptr;  // owned by the library or the body
};

struct ExportMaterial {
    std::array<float, 4> baseColour{0.8f, 0.8f, 0.8f, 1.f};  // RGBA, alpha = 1 - transparency
    std::array<float, 3> emissive{0.f, 0.f, 0.f};
    float roughness = 1.f;
    int picture = -1;  // index into ExportModel::pictures, or -1
    bool linearFilter = true;
    bool repeat = true;
    bool twoSided = false;
    bool operator==(const ExportMaterial&) const = default;
};

// One body's triangles, three corners each, not indexed.
struct ExportMesh {
    int id = 0;
    std::vector<float> positions;  // x, y, z per corner, file units
    std::vector<float> normals;    // x, y, z per corner, unit length
    // (s, t) per corner with the texture placement applied, t upwards as GL
    // takes it (row 0 of the picture at t = 0); empty without a picture.
    std::vector<float> texCoords;
    int material = 0;  // index into ExportModel::materials
    std::size_t TriangleCount() const { return positions.size() / 9; }
};

// A group or a body of the scene tree; empty groups are left out.
struct ExportNode {
    int id = 0;
    int mesh = -1;  // index into ExportModel::meshes for a body
    std::vector<ExportNode> children;
};

enum class ExportLightType { Directional, Point, Spot };

struct ExportLight {
    ExportLightType type = ExportLightType::Point;
    std::array<float, 3> colour{1.f, 1.f, 1.f};
    float intensity = 1.f;
    Point3d position;   // file units (not used by directional lamps)
    Point3d direction;  // where the light goes (not used by point lamps)
    double cutoffDegrees = 180.0;
    int index = 0;  // the lamp's number in the scene, from 0
};

// A camera in the viewer's terms: scene units as the document holds them.
struct ExportCamera {
    std::string name;  // UTF-8
    Point3d eye, target, up{0, 0, 1};
    double nearDistance = 0.01;
    double farDistance = 10.0;
    double fieldOfView = 50.0;  // degrees, across the shorter side of the picture
};

struct ExportModel {
    ExportNode root;  // id -1
    std::vector<ExportMesh> meshes;
    std::vector<ExportMaterial> materials;
    std::vector<ExportPicture> pictures;
    std::vector<ExportLight> lights;
    std::vector<ExportCamera> cameras;  // scene units
    double sceneScale = 1.0;            // file units per scene unit
    Point3d boxMin, boxMax;             // of the exported corners, file units

    std::size_t TriangleCount() const;
};

// The scene's camera as the document holds it now, and its lens.
ExportCamera SceneCamera(const SceneData& scene);

// Walks the tree under `root`: visible bodies with triangles, their looks and
// pictures as the view would draw them, the lamps that are on.
ExportModel BuildExportModel(const CZovNode& root, const SceneData& scene);

}  // namespace q8
