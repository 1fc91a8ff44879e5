// SPDX-License-Identifier: MIT
#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>

#include "LibraryWriter.h"
#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "TempDir.h"
#include "app/CQ8OrviDoc.h"
#include "formats/ForeignScene.h"
#include "formats/SceneExport.h"
#include "navigation/VectorView.h"
#include "render/CFeDrawer.h"
#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::MakeRecord;

// Node ids: three visible boxes, a hidden one and the group holding the mirrored box. The export
// names nodes by these ids.
constexpr int kColoured = 11, kTextured = 12, kHidden = 13, kMirrored = 14, kGroup = 20;
// Each visible box is 12 triangles, and the three visible ones give 36. The hidden box and the
// line add none.
constexpr std::size_t kVisibleTriangles = 3 * 12;

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A body record with one face, matching the single `BoxFace` given with it.
NodeRecord Box(int id) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    return r;
}

// A scene in millimetres: a red, partly transparent box, a two-sided box
// with a library picture (red above, blue below), a hidden box far off, a
// mirrored box in a group; a spot lamp, a directional lamp and one that is
// off. What is visible spans (0, 0, 0) to (4000, 2000, 3000).
class Export : public ::testing::Test {
  protected:
    // The fixture owns the temporary directory, so every file the tests write lives and dies with
    // it.
    test::TempDir dir;
    test::RecordingPlatform platform;
    CQ8OrviDoc doc;
    CFeDrawer drawer{&doc};
    ExportRequest request;

    void SetUp() override {
        test::LibraryWriter library;
        library.pictures = {test::PictureSpec(test::TwoBandJpeg(16, 16, {255, 0, 0}, {0, 0, 255}))};
        library.materials = {
            {.diffuse = {0.5f, 0.6f, 0.7f}, .repeatLengthU = 500, .repeatLengthV = 500, .picture = 1}};
        // The library holds one 16×16 picture, red in its top band and blue in its bottom band.
        // Its single material uses that picture with a repeat length of 500.
        library.save(dir.file("lib"));

        test::SceneWriter w;
        w.corner1 = {4000, 3000, 0};
        w.eye = {2000, -6000, 1000};
        w.target = {2000, 1000, 500};
        // The spot lamp is green, at (0, 0, 3000) with a 30° cutoff. The second lamp, with w = 0,
        // is directional. The third is switched off.
        w.lamps = {{.cutoff = 30,
                    .w = 1,
                    .position = {0, 0, 3000},
                    .target = {1000, 1000, 0},
                    .colour = 0x00FF00,
                    .diffuse = 0.5},
                   {.cutoff = 180, .w = 0, .position = {0, 0, 1}},
                   {.off = 1}};
        NodeRecord coloured = Box(kColoured);
        // Colour 0x0000FF exports as red (1, 0, 0), and transparency 0.25 becomes alpha 0.75.
        coloured.colour = 0x0000FF;
        coloured.transparency = 0.25f;
        NodeRecord textured = Box(kTextured);
        textured.bodyType = kBodyTwoSided;
        textured.colour = 0x00FF00;
        // Material 1 overrides the body's own green with its diffuse (0.5, 0.6, 0.7) and the
        // picture.
        textured.material = 1;
        textured.flags = kFlagRepeatTexture | kFlagLinearFilter;
        textured.textureScaleU = textured.textureScaleV = 1.f;
        NodeRecord hidden = Box(kHidden);
        hidden.flags = kFlagHidden;
        NodeRecord mirrored = Box(kMirrored);
        // Scaled by -1 in x and moved 4000, the 0..100 box lands at x 3900..4000. It is what
        // reaches the far x bound of 4000, and it reverses the corners' turn.
        test::SetFileScale(mirrored, -1, 1, 1);
        test::SetFileTranslation(mirrored, {4000, 0, 0});
        w.item(coloured, test::BrepData({test::BoxFace({0, 0, 0}, {1000, 2000, 3000})}))
            .item(textured, test::BrepData({test::BoxFace({2000, 0, 0}, {2500, 500, 500})}))
            .item(hidden, test::BrepData({test::BoxFace({-9000, 0, 0}, {-8000, 100, 100})}))
            .group(kGroup)
            .item(mirrored, test::BrepData({test::BoxFace({0, 0, 0}, {100, 100, 100}, 0)}))
            .closeGroup()
            .item(MakeRecord(30, kKindLine), test::LineData(0, 0, {0, 0, 0}, {9000, 9000, 9000}));
        const std::string scene = dir.file("scene.q8l");
        w.save(scene);
        ASSERT_TRUE(doc.ReadScene(scene, drawer));
        // Only with the library attached does the textured box get its material and picture.
        ASSERT_EQ(doc.AttachLibrary(dir.file("lib.iml"), platform, drawer, false), 1);

        // A stored viewpoint named "Сбоку" with a 40° field of view, which becomes the model's
        // second camera.
        _VECTOR_VIEW side = MakeViewpoint({-1, 0.2, 0.1}, {0.4, 0.2, 0.1}, {0, 0, 1}, LensState{});
        side.fieldOfView = 40;
        side.nearDistance = 0.01;
        side.farDistance = 10;
        SetViewpointNameUtf8(side, "Сбоку");
        request.viewpoints = {side};
    }

    // Uses EXPECT so the reason is printed and the path is still returned, leaving the checks that
    // follow to report what is missing.
    std::string ExportTo(const std::string& name) {
        const std::string path = dir.file(name);
        std::string reason;
        EXPECT_TRUE(doc.ExportScene(path, request, &reason)) << reason;
        return path;
    }
};

// --- glTF ---

const tinygltf::Node* NodeNamed(const tinygltf::Model& m, const std::string& name) {
    // Returns the first node with the given name, or nullptr.
    for (const auto& node : m.nodes)
        if (node.name == name) return &node;
    return nullptr;
}

template <class T>
std::vector<T> AccessorValues(const tinygltf::Model& m, int index) {
    // Copies an accessor's values from its buffer. It assumes tightly packed data with no stride,
    // and reads VEC3 as three components and any other type as two.
    const tinygltf::Accessor& a = m.accessors.at(static_cast<std::size_t>(index));
    const tinygltf::BufferView& v = m.bufferViews.at(static_cast<std::size_t>(a.bufferView));
    const auto& data = m.buffers.at(static_cast<std::size_t>(v.buffer)).data;
    const std::size_t components = a.type == TINYGLTF_TYPE_VEC3 ? 3 : 2;
    std::vector<T> out(a.count * components);
    // The copy must lie inside the buffer, so a short buffer is reported.
    EXPECT_LE(v.byteOffset + a.byteOffset + out.size() * sizeof(T), data.size());
    std::memcpy(out.data(), data.data() + v.byteOffset + a.byteOffset, out.size() * sizeof(T));
    return out;
}

// The material of the first primitive of the named node's mesh.
const tinygltf::Material& MaterialOfMesh(const tinygltf::Model& m, const std::string& nodeName) {
    const tinygltf::Node* node = NodeNamed(m, nodeName);
    EXPECT_NE(node, nullptr) << nodeName;
    const auto& primitive = m.meshes.at(static_cast<std::size_t>(node->mesh)).primitives.at(0);
    return m.materials.at(static_cast<std::size_t>(primitive.material));
}

void CheckGltf(const tinygltf::Model& m) {
    // The visible bodies under their ids, the hidden one and the line left out.
    EXPECT_EQ(m.scenes.at(0).nodes, std::vector<int>{0});
    const tinygltf::Node& root = m.nodes.at(0);
    const double h = std::numbers::sqrt2 / 2;
    ASSERT_EQ(root.rotation.size(), 4u);
    // The quaternion (-√2/2, 0, 0, √2/2) turns -90° about x, mapping the scene's z-up onto glTF's
    // y-up. The axis change lives only here.
    EXPECT_NEAR(root.rotation[0], -h, 1e-9);
    EXPECT_NEAR(root.rotation[3], h, 1e-9);
    for (const char* name : {"11", "12", "14", "20"}) EXPECT_NE(NodeNamed(m, name), nullptr) << name;
    EXPECT_EQ(NodeNamed(m, "13"), nullptr);
    EXPECT_EQ(NodeNamed(m, "30"), nullptr);
    ASSERT_EQ(NodeNamed(m, "20")->children.size(), 1u);
    // Group 20 keeps the mirrored box as its only child, so the group nesting survives.
    EXPECT_EQ(m.nodes.at(static_cast<std::size_t>(NodeNamed(m, "20")->children[0])).name, "14");

    // Triangles, extents in metres, and every face turned outwards (the
    // mirrored box included): its corners' turn agrees with its normals.
    std::size_t triangles = 0;
    // Extents come from the accessors' min and max, so each position accessor must carry them.
    double lo[3] = {1e9, 1e9, 1e9}, hi[3] = {-1e9, -1e9, -1e9};
    for (const auto& mesh : m.meshes) {
        const auto& p = mesh.primitives.at(0);
        EXPECT_EQ(p.mode, TINYGLTF_MODE_TRIANGLES);
        const auto positions = AccessorValues<float>(m, p.attributes.at("POSITION"));
        const auto normals = AccessorValues<float>(m, p.attributes.at("NORMAL"));
        const tinygltf::Accessor& a = m.accessors.at(static_cast<std::size_t>(p.attributes.at("POSITION")));
        for (std::size_t k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], a.minValues.at(k));
            hi[k] = std::max(hi[k], a.maxValues.at(k));
        }
        // Positions are unindexed: three corners of three floats per triangle, so each 9 floats is
        // one triangle.
        triangles += positions.size() / 9;
        for (std::size_t t = 0; t < positions.size() / 9; ++t) {
            const float* q = positions.data() + 9 * t;
            const double e1[3] = {q[3] - q[0], q[4] - q[1], q[5] - q[2]};
            const double e2[3] = {q[6] - q[0], q[7] - q[1], q[8] - q[2]};
            // The cross product of the two edges points to the side the corners turn
            // anti-clockwise. Its dot with the first corner's normal must be positive, which the
            // mirrored box only passes if its corner order was reversed.
            const double c[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                 e1[0] * e2[1] - e1[1] * e2[0]};
            const float* n = normals.data() + 9 * t;
            EXPECT_GT(c[0] * n[0] + c[1] * n[1] + c[2] * n[2], 0) << mesh.name << " triangle " << t;
        }
    }
    EXPECT_EQ(triangles, kVisibleTriangles);
    // Millimetres become metres: 4000 × 2000 × 3000 mm gives 4 × 2 × 3. Because this holds before
    // the root turn, positions carry each body's placement in the scene's own axes.
    const double expectedLo[3] = {0, 0, 0}, expectedHi[3] = {4, 2, 3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], expectedLo[k], 1e-6) << k;
        EXPECT_NEAR(hi[k], expectedHi[k], 1e-6) << k;
    }

    // The red box's own colour, see-through; the textured box's picture,
    // top row red, on both sides.
    const tinygltf::Material& red = MaterialOfMesh(m, "11");
    // Red with alpha 0.75, blended, one-sided and untextured.
    EXPECT_EQ(red.pbrMetallicRoughness.baseColorFactor, (std::vector<double>{1, 0, 0, 0.75}));
    EXPECT_EQ(red.alphaMode, "BLEND");
    EXPECT_FALSE(red.doubleSided);
    EXPECT_EQ(red.pbrMetallicRoughness.baseColorTexture.index, -1);
    const tinygltf::Material& textured = MaterialOfMesh(m, "12");
    EXPECT_TRUE(textured.doubleSided);
    EXPECT_EQ(textured.alphaMode, "OPAQUE");
    // The material's diffuse 0.5 replaces the body's green in the red channel.
    EXPECT_NEAR(textured.pbrMetallicRoughness.baseColorFactor[0], 0.5, 1e-6);
    const int texture = textured.pbrMetallicRoughness.baseColorTexture.index;
    ASSERT_GE(texture, 0);
    const tinygltf::Image& image = m.images.at(static_cast<std::size_t>(m.textures.at(texture).source));
    ASSERT_EQ(image.width, 16);
    ASSERT_GE(image.component, 3);
    const auto pixel = [&image](int x, int y) {
        // Pixel offset = components × (y × 16 + x), for the 16-pixel-wide decoded image.
        const auto* p = image.image.data() + static_cast<std::size_t>(image.component) * (y * 16 + x);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Row 1 must be red and row 14 blue, so the picture is not flipped upside down.
    EXPECT_GT(pixel(8, 1)[0], 200);
    EXPECT_LT(pixel(8, 1)[2], 60);
    EXPECT_GT(pixel(8, 14)[2], 200);
    const auto& primitive = m.meshes.at(static_cast<std::size_t>(NodeNamed(m, "12")->mesh)).primitives.at(0);
    ASSERT_TRUE(primitive.attributes.count("TEXCOORD_0"));
    // Planar mapping in millimetres over the material's repeat length of 500:
    // the box from x = 2000 to 2500 spans picture widths 4 to 5.
    const auto uv = AccessorValues<float>(m, primitive.attributes.at("TEXCOORD_0"));
    float sMax = 0.f;
    for (std::size_t i = 0; i < uv.size(); i += 2) sMax = std::max(sMax, uv[i]);
    // x 2500 / 500 = 5 gives the largest s. The box's near edge at 2000 gives 4.
    EXPECT_NEAR(sMax, 5.f, 1e-4);
    // The body's repeat flag becomes a repeating sampler.
    EXPECT_EQ(m.samplers.at(static_cast<std::size_t>(m.textures.at(texture).sampler)).wrapS,
              TINYGLTF_TEXTURE_WRAP_REPEAT);

    // Lamps that are on: the green spot with its cone, the directional one.
    ASSERT_EQ(m.lights.size(), 2u);
    EXPECT_EQ(m.lights[0].type, "spot");
    EXPECT_EQ(m.lights[0].color, (std::vector<double>{0, 1, 0}));
    // The lamp's diffuse of 0.5 becomes the intensity, and its 30° cutoff becomes the outer cone
    // in radians.
    EXPECT_NEAR(m.lights[0].intensity, 0.5, 1e-6);
    EXPECT_NEAR(m.lights[0].spot.outerConeAngle, 30 * std::numbers::pi / 180, 1e-9);
    EXPECT_EQ(m.lights[1].type, "directional");
    const tinygltf::Node* spot = NodeNamed(m, "lamp 1");
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->translation.size(), 3u);
    // The spot's 3000 mm height becomes 3 m.
    EXPECT_NEAR(spot->translation[2], 3, 1e-6);
    EXPECT_EQ(spot->extensions.at("KHR_lights_punctual").Get("light").Get<int>(), 0);
    EXPECT_NE(std::find(m.extensionsUsed.begin(), m.extensionsUsed.end(), "KHR_lights_punctual"),
              m.extensionsUsed.end());

    // The scene's camera where it stands, looking at its target, and the viewpoint.
    ASSERT_EQ(m.cameras.size(), 2u);
    EXPECT_EQ(m.cameras[0].type, "perspective");
    // The field of view and aspect are checked against 2·atan(0.5) and 4:3.
    EXPECT_NEAR(m.cameras[0].perspective.yfov, 2 * std::atan(0.5), 1e-9);
    EXPECT_NEAR(m.cameras[0].perspective.aspectRatio, 4.0 / 3.0, 1e-9);
    const tinygltf::Node* camera = NodeNamed(m, "camera");
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(camera->translation.size(), 3u);
    // The eye at (2000, -6000, 1000) mm stands at (2, -6, 1) m.
    EXPECT_NEAR(camera->translation[0], 2, 1e-9);
    EXPECT_NEAR(camera->translation[1], -6, 1e-9);
    EXPECT_NEAR(camera->translation[2], 1, 1e-9);
    // The camera looks along its -z: turned by its rotation, that is +y here.
    const auto& q = camera->rotation;
    ASSERT_EQ(q.size(), 4u);
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    // The negated third column of the rotation matrix built from q is where local -z points. The
    // eye-to-target direction is (0, 7000, -500), whose y is about 0.997 after normalising.
    const double look[3] = {-(2 * (x * z + w * y)), -(2 * (y * z - w * x)), -(1 - 2 * (x * x + y * y))};
    EXPECT_GT(look[1], 0.9);
    EXPECT_EQ(m.cameras[1].name, "Сбоку");
    // The stored viewpoint's 40° becomes radians in the second camera.
    EXPECT_NEAR(m.cameras[1].perspective.yfov, 40 * std::numbers::pi / 180, 1e-9);
}

TEST_F(Export, GltfBinaryAndWithFilesBesideCarryTheVisibleScene) {
    // The same scene is exported as binary and as text with separate files, and both must hold the
    // same model.
    for (const std::string name : {"scene.glb", "scene.gltf"}) {
        SCOPED_TRACE(name);
        const std::string path = ExportTo(name);
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string error, warning;
        const bool binary = name.ends_with(".glb");
        const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                                   : loader.LoadASCIIFromFile(&model, &error, &warning, path);
        ASSERT_TRUE(loaded) << error;
        EXPECT_EQ(error, "");
        EXPECT_EQ(warning, "");
        ASSERT_EQ(model.buffers.size(), 1u);
        // The .glb embeds buffer and picture with no uri. The .gltf refers to scene.bin and
        // scene_1.png written beside it.
        EXPECT_EQ(model.buffers[0].uri, binary ? "" : "scene.bin");
        EXPECT_EQ(model.images.at(0).uri, binary ? "" : "scene_1.png");
        CheckGltf(model);
    }
    // The side files of the .gltf export stay in place after the loop.
    EXPECT_TRUE(fs::exists(dir.file("scene.bin")));
    EXPECT_TRUE(fs::exists(dir.file("scene_1.png")));
}

// A scene that shows no body still gives a model: its camera, no buffer
// (glTF has no empty ones), every format readable.
TEST(ExportEmpty, ASceneWithoutVisibleBodiesGivesAnEmptyModel) {
    test::TempDir dir;
    test::SceneWriter w;
    NodeRecord hidden = Box(1);
    hidden.flags = kFlagHidden;
    // A hidden box and a point, so nothing visible to export.
    w.item(hidden, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}))
        .item(MakeRecord(2, kKindPoint), test::PointData(10, {1, 1, 1}));
    w.save(dir.file("empty.q8l"));
    CQ8OrviDoc doc;
    CFeDrawer drawer{&doc};
    ASSERT_TRUE(doc.ReadScene(dir.file("empty.q8l"), drawer));
    for (const std::string name : {"e.glb", "e.gltf"}) {
        SCOPED_TRACE(name);
        std::string reason;
        // An empty request: no viewpoints, so only the scene's camera appears.
        ASSERT_TRUE(doc.ExportScene(dir.file(name), {}, &reason)) << reason;
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string error, warning;
        ASSERT_TRUE(name == "e.glb" ? loader.LoadBinaryFromFile(&model, &error, &warning, dir.file(name))
                                    : loader.LoadASCIIFromFile(&model, &error, &warning, dir.file(name)))
            << error;
        EXPECT_TRUE(model.buffers.empty());
        EXPECT_TRUE(model.meshes.empty());
        EXPECT_EQ(model.cameras.size(), 1u);
    }
    // No empty side buffer file is written for the .gltf.
    EXPECT_FALSE(fs::exists(dir.file("e.bin")));
    std::string reason;
    ASSERT_TRUE(doc.ExportScene(dir.file("e.stl"), {}, &reason)) << reason;
    // An empty binary STL is its 80-byte header plus the 4-byte triangle count of zero.
    EXPECT_EQ(fs::file_size(dir.file("e.stl")), 84u);
}

// --- STL, PLY, OBJ ---

TEST_F(Export, StlHoldsEveryVisibleTriangleInFileUnits) {
    const std::string stl = Content(ExportTo("scene.stl"));
    ASSERT_GE(stl.size(), 84u);
    uint32_t count = 0;
    // Binary STL keeps the triangle count after the 80-byte header.
    std::memcpy(&count, stl.data() + 80, 4);
    EXPECT_EQ(count, kVisibleTriangles);
    // Each triangle takes 50 bytes: a 12-byte normal, three 12-byte corners and a 2-byte
    // attribute.
    ASSERT_EQ(stl.size(), 84 + 50 * std::size_t{count});
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (std::size_t t = 0; t < count; ++t)
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t k = 0; k < 3; ++k) {
                float v = 0;
                // Skips the triangle's normal, then reads corner c, coordinate k. The extents stay
                // in millimetres, 0..4000.
                std::memcpy(&v, stl.data() + 84 + 50 * t + 12 + 12 * c + 4 * k, 4);
                lo[k] = std::min(lo[k], v);
                hi[k] = std::max(hi[k], v);
            }
    const float expectedHi[3] = {4000, 2000, 3000};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(lo[k], 0, 1e-3) << k;
        EXPECT_NEAR(hi[k], expectedHi[k], 1e-3) << k;
    }
}

// Sums faces over all meshes, since importers may split one file into several meshes.
std::size_t Faces(const aiScene& scene) {
    std::size_t faces = 0;
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) faces += scene.mMeshes[i]->mNumFaces;
    return faces;
}

TEST_F(Export, PlyCarriesTheColoursOfItsCorners) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(ExportTo("scene.ply"), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(Faces(*scene), kVisibleTriangles);
    // The first mesh's corners come in export order, so corner 0 belongs to the first body
    // written.
    const aiMesh& mesh = *scene->mMeshes[0];
    ASSERT_TRUE(mesh.HasVertexColors(0));
    // The first body is the red box, three quarters opaque.
    EXPECT_NEAR(mesh.mColors[0][0].r, 1, 1e-6);
    EXPECT_NEAR(mesh.mColors[0][0].g, 0, 1e-6);
    // Alpha 0.75 × 255 = 191.25, stored as 191.
    EXPECT_NEAR(mesh.mColors[0][0].a, 191.0 / 255, 1e-6);
    // The textured box (the next 36 corners) in its material's colour.
    EXPECT_NEAR(mesh.mColors[0][36].r, 128.0 / 255, 1e-6);
}

TEST_F(Export, ObjNamesItsMaterialsAndPictures) {
    Assimp::Importer importer;
    const std::string path = ExportTo("scene.obj");
    const aiScene* scene = importer.ReadFile(path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(Faces(*scene), kVisibleTriangles);
    bool red = false, pictured = false;
    for (unsigned i = 0; i < scene->mNumMaterials; ++i) {
        const aiMaterial& m = *scene->mMaterials[i];
        aiColor3D diffuse;
        float opacity = 1;
        m.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
        m.Get(AI_MATKEY_OPACITY, opacity);
        // One material must be the red box's own colour with opacity 0.75.
        if (diffuse.r == 1 && diffuse.g == 0 && opacity == 0.75f) red = true;
        aiString file;
        if (m.GetTexture(aiTextureType_DIFFUSE, 0, &file) == AI_SUCCESS) {
            // The picture is referenced by file name relative to the model.
            EXPECT_STREQ(file.C_Str(), "scene_1.png");
            pictured = true;
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(pictured);
    // Bytes 1..3 of a PNG file's signature are "PNG", which checks the picture really was written
    // as PNG.
    EXPECT_EQ(Content(dir.file("scene_1.png")).substr(1, 3), "PNG");
    EXPECT_TRUE(fs::exists(dir.file("scene.mtl")));
}

// --- failures ---

// A failed export names why and leaves what was there whole, and for a
// model with files beside it writes none of them.
TEST_F(Export, FailedExportsLeaveNothingHalfWritten) {
    const std::string readOnly = dir.file("old.stl");
    std::ofstream(readOnly) << "old";
    // A read-only existing target: the export must fail and leave the old content.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // The picture file of a .gltf may not be replaced: neither may the .gltf and .bin appear.
    const std::string blocked = dir.file("set_1.png");
    std::ofstream(blocked) << "png";
    // A read-only picture file blocks the .gltf and .obj exports before their main files are
    // written.
    ASSERT_EQ(::chmod(blocked.c_str(), 0444), 0);
    const std::string oldSet = dir.file("set.gltf");
    std::ofstream(oldSet) << "old set";
    const struct {
        std::string target;
        std::string reasonStart;
    } cases[] = {
        {dir.file("missing/scene.glb"), std::generic_category().message(ENOENT)},
        {readOnly, "файл только для чтения"},
        {dir.file("set.gltf"), blocked + ": файл только для чтения"},
        {dir.file("set.obj"), blocked + ": файл только для чтения"},
        {dir.file("scene.fbx"), kUnknownExportFormat},
    };
    // The directory is counted before the attempts, so a file or temporary left by a failed export
    // shows up as a change.
    const std::size_t entries = dir.entryCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::string reason;
        // Each failure's reason is compared whole, starting with the path of the blocking file
        // where one exists.
        EXPECT_FALSE(doc.ExportScene(c.target, request, &reason));
        EXPECT_EQ(reason, c.reasonStart);
    }
    EXPECT_EQ(dir.entryCount(), entries);  // no new file, no temporary left
    EXPECT_EQ(Content(readOnly), "old");
    EXPECT_EQ(Content(blocked), "png");
    EXPECT_EQ(Content(oldSet), "old set");
}

// --- round trip ---

// The triangles under `node` and the box of their corners as the view places
// them, in the scene's file units.
struct Drawn {
    std::size_t triangles = 0;
    Point3d low{1e30, 1e30, 1e30}, high{-1e30, -1e30, -1e30};
};

// Adds up the body triangles under `node`, descending into groups and skipping other kinds. Each
// corner is placed by its record's transform and scaled to file units.
void Collect(const CZovNode& node, double scale, Drawn& drawn) {
    for (const auto& child : node.Children()) {
        if (child.kind == kKindGroup) {
            Collect(*child.group, scale, drawn);
            continue;
        }
        if (child.kind != kKindBrep) continue;
        const auto& body = static_cast<const CBrepObj&>(*child.object);
        drawn.triangles += static_cast<std::size_t>(body.TriangleCount());
        // Vertices hold three corners per triangle, unindexed.
        for (int c = 0; c < 3 * body.TriangleCount(); ++c) {
            const Point3f& v = body.Vertices()[c];
            Point3d p;
            CMatrix().TransformPoint(body.Record().transform, {v.x, v.y, v.z}, p);
            drawn.low = {std::min(drawn.low.x, p.x * scale), std::min(drawn.low.y, p.y * scale),
                         std::min(drawn.low.z, p.z * scale)};
            drawn.high = {std::max(drawn.high.x, p.x * scale), std::max(drawn.high.y, p.y * scale),
                          std::max(drawn.high.z, p.z * scale)};
        }
    }
}

// An exported scene opened again as a model keeps its visible triangles, and
// they stand where they stood: units and axes come back as the export turned
// them, in the extents and in what the view draws.
TEST_F(Export, ExportsOpenAgainWithTheirTrianglesWhereTheyWere) {
    // Each export is read back through the scene loader used for foreign files.
    for (const char* name : {"trip.glb", "trip.gltf", "trip.stl", "trip.obj", "trip.ply"}) {
        SCOPED_TRACE(name);
        SceneData opened;
        CZovNode root(&opened);
        std::string why;
        ASSERT_TRUE(LoadForeignScene(ExportTo(name), opened, root, why)) << why;
        Drawn drawn;
        // `opened.scale()` turns the loaded units back into the scene's file units. A glTF in
        // metres must come back as 0..4000, not 0..4.
        Collect(root, opened.scale(), drawn);
        EXPECT_EQ(drawn.triangles, kVisibleTriangles);
        const Point3d expectedHigh{4000, 2000, 3000};
        // Both the loader's extents and the box of drawn corners must match. The axes and units
        // must also agree with what the view draws.
        for (const auto& [low, high] : {std::pair{opened.extents.corner(0), opened.extents.corner(1)},
                                        std::pair{drawn.low, drawn.high}}) {
            EXPECT_NEAR(low.x, 0, 0.01);
            EXPECT_NEAR(low.y, 0, 0.01);
            EXPECT_NEAR(low.z, 0, 0.01);
            EXPECT_NEAR(high.x, expectedHigh.x, 0.01);
            EXPECT_NEAR(high.y, expectedHigh.y, 0.01);
            EXPECT_NEAR(high.z, expectedHigh.z, 0.01);
        }
    }
}

TEST(ExportFormat, TheExtensionChoosesInAnyCase) {
    const struct {
        const char* path;
        std::optional<ExportFormat> format;
    } cases[] = {
        {"a.glb", ExportFormat::Glb}, {"a.GLTF", ExportFormat::Gltf}, {"dir.x/a.Stl", ExportFormat::Stl},
        {"a.obj", ExportFormat::Obj}, {"a.ply", ExportFormat::Ply},   {"a.q8l", std::nullopt},
        {"glb", std::nullopt},        {"a.glb.txt", std::nullopt},
    };
    // The extension decides the format in any letter case. The directory name's dot does not
    // count, only the last extension matters, and a name with no dot gives none.
    for (const auto& c : cases) EXPECT_EQ(ExportFormatOf(c.path), c.format) << c.path;
}

}  // namespace
}  // namespace q8
