// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "math/CMatrix.h"

namespace q8 {

class CZovNode;
struct SceneData;

using PhotoColour = std::array<float, 3>;

// The camera of a view as its frame sets it: the projection and model-view
// matrices (GL's column order) and the picture size in pixels.
struct PhotoCamera {
    Matrix4d projection{};
    Matrix4d view{};
    int width = 0;
    int height = 0;
};

// A picture of the library: three bytes a pixel, rows bottom-up.
struct PhotoTexture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

// How a texture's colour meets the lit colour, as the view combines them.
enum class TextureCombine { Modulate, Decal, Blend };

// The look of one body: its material values (the library's or its own
// colour), its picture and how the picture is sampled.
struct PhotoMaterial {
    PhotoColour ambient{0.2f, 0.2f, 0.2f};
    PhotoColour diffuse{0.8f, 0.8f, 0.8f};
    PhotoColour specular{};
    PhotoColour emission{};
    float shininess = 0.f;
    float transparency = 0.f;  // the part of what lies behind that shows through
    int texture = -1;          // index into PhotoScene::textures, or none
    TextureCombine combine = TextureCombine::Modulate;
    bool repeat = false;
    bool linear = false;
};

// A lamp in scene coordinates with the factors the view's lighting uses.
struct PhotoLamp {
    bool directional = false;
    std::array<float, 3> position{};  // the direction towards the lamp when directional
    std::array<float, 3> spotAxis{};  // unit; only for a spot
    bool spot = false;
    float cosCutoff = -1.f;
    float spotExponent = 0.f;
    PhotoColour diffuse{};
    PhotoColour specular{};
    float attenuation = 1.f;  // the factor the lamp's range gives
    float radius = 0.f;       // of the lamp's sphere: soft shadows
};

// Triangles of one kind (opaque or see-through) in scene coordinates:
// three corners each, with a normal and texture coordinates per corner.
struct PhotoMesh {
    std::vector<float> vertices;      // x, y, z per corner, and one padding float at the end
    std::vector<float> normals;       // x, y, z per corner
    std::vector<float> texCoords;     // u, v per corner, in texture units (0 when untextured)
    std::vector<uint32_t> materials;  // per triangle
    std::size_t TriangleCount() const { return materials.size(); }
};

// The background as the view clears and paints it.
struct PhotoBackground {
    PhotoColour colour{};
    PhotoTexture picture;  // empty when there is none
    double zoomX = 1, zoomY = 1;
    double offsetX = 0, offsetY = 0;  // window pixels of its lower left corner
    bool tiled = false;
};

// A copy of everything the photo needs, taken from an open scene at one
// moment: the tracer works on it while the scene goes on changing or closes.
struct PhotoScene {
    PhotoCamera camera;
    PhotoMesh opaque;
    PhotoMesh seeThrough;
    std::vector<PhotoMaterial> materials;
    std::vector<PhotoTexture> textures;
    std::vector<PhotoLamp> lamps;
    PhotoColour ambient{};  // the scene's ambient light and the lighting model's own
    PhotoBackground background;
};

// Copies the visible bodies, lamps, ambient light and background of a scene
// for a photo from `camera`.
PhotoScene MakePhotoScene(const SceneData& scene, const CZovNode& root, const PhotoCamera& camera);

}  // namespace q8

namespace q8 {

// The background's colour at window point (x, y), y counted from the bottom.
PhotoColour BackgroundAt(const PhotoBackground& background, float x, float y);

}  // namespace q8
