// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "ModelFixtures.h"
#include "TempDir.h"
#include "formats/ForeignReader.h"
#include "formats/ForeignScene.h"
#include "render/CFeDrawer.h"
#include "scene/CBrepObj.h"
#include "scene/SceneData.h"

namespace q8 {
namespace {

using test::CubeColour;
using test::TempDir;

// Counts triangles as a third of each mesh's index list, over the node and all its descendants, so
// a mesh listed by two nodes is counted twice.
std::size_t Triangles(const ForeignModel& model, const ForeignNode& node) {
    std::size_t n = 0;
    for (int m : node.meshes) n += model.meshes[static_cast<std::size_t>(m)].indices.size() / 3;
    for (const ForeignNode& child : node.children) n += Triangles(model, child);
    return n;
}

// The colour the first mesh shows: its material's, or its first corner's.
std::array<float, 3> ShownColour(const ForeignModel& model) {
    // at(0) throws when the model has no mesh, which gtest reports as a failure rather than
    // reading out of bounds.
    const ForeignMesh& mesh = model.meshes.at(0);
    // Corner colours win over the material; only the first corner's first three numbers are read,
    // so any alpha that follows is ignored.
    if (!mesh.colours.empty()) return {mesh.colours[0], mesh.colours[1], mesh.colours[2]};
    // A mesh whose material is -1 casts to a huge index here, which at() rejects by throwing.
    const auto& d = model.materials.at(static_cast<std::size_t>(mesh.material)).diffuse;
    return {d[0], d[1], d[2]};
}

// One readable format: how to write the test cube in it, what unit scale the reader must report,
// and whether a colour should survive.
struct FormatCase {
    const char* name;
    std::function<std::string(const std::string&)> write;
    // Multiplier from file units to millimetres: 1 for formats read as millimetres, 1000 for those
    // read as metres.
    double unitScale;  // to millimetres
    bool coloured;     // the format carries a colour
};

// Every coloured case writes pure green {0, 255, 0}, which ShownColour must give back as about (0,
// 1, 0).
const FormatCase kFormats[] = {
    {"binary STL", [](const std::string& f) { return test::WriteBinaryStl(f); }, 1, false},
    {"ASCII STL", [](const std::string& f) { return test::WriteAsciiStl(f); }, 1, false},
    {"OBJ",
     [](const std::string& f) {
         return test::WriteObj(f, {0, 255, 0});
     },
     1, true},
    {"PLY",
     [](const std::string& f) {
         return test::WritePly(f, {0, 255, 0});
     },
     1, true},
    {"glTF",
     [](const std::string& f) {
         return test::WriteGltf(f, {0, 255, 0});
     },
     1000, true},
    {"GLB",
     [](const std::string& f) {
         return test::WriteGlb(f, {0, 255, 0});
     },
     1000, true},
    {"3MF",
     [](const std::string& f) {
         return test::Write3mf(f, {0, 255, 0});
     },
     1, true},
    {"COLLADA",
     [](const std::string& f) {
         return test::WriteDae(f, {0, 255, 0});
     },
     1000, true},
    {"VRML",
     [](const std::string& f) {
         return test::WriteWrl(f, {0, 255, 0});
     },
     1000, true},
};

TEST(ForeignReaderTest, EveryFormatGivesTheCubeWithItsColourAndUnit) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ForeignModel model;
        std::string why;
        // Empty limits {} are used, so only the file itself can make the read fail.
        ASSERT_TRUE(ReadForeignModel(c.write(dir.path().string()), {}, model, why)) << why;
        // A cube's six faces make 12 triangles.
        EXPECT_EQ(Triangles(model, model.root), 12u);
        // Compared exactly, since the scale is a constant the reader picks rather than a computed
        // value.
        EXPECT_EQ(model.unitScale, c.unitScale);
        if (c.coloured) {
            const auto colour = ShownColour(model);
            EXPECT_NEAR(colour[0], 0.f, 0.01f);
            EXPECT_NEAR(colour[1], 1.f, 0.01f);
            EXPECT_NEAR(colour[2], 0.f, 0.01f);
        }
    }
}

TEST(ForeignReaderTest, PicturesBesideTheModelAreFound) {
    for (const auto& write : {test::WriteTexturedObj, test::WriteTexturedGltf}) {
        TempDir dir;
        ForeignModel model;
        std::string why;
        ASSERT_TRUE(ReadForeignModel(write(dir.path().string(), {0, 0, 255}), {}, model, why)) << why;
        const ForeignMesh& mesh = model.meshes.at(0);
        // Two texture numbers per corner against three position numbers, e.g. 8 corners give 24
        // positions and 16 texture numbers.
        EXPECT_EQ(mesh.texCoords.size(), 2 * (mesh.positions.size() / 3));
        const ForeignMaterial& material = model.materials.at(static_cast<std::size_t>(mesh.material));
        // The picture's name is resolved against the model's folder, so the material carries the
        // full path of the file beside the model.
        EXPECT_EQ(material.texturePath, dir.file("paint.png"));
    }
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Bad files are refused with a reason, whatever part of them is wrong.
TEST(ForeignReaderTest, BadFilesAreRefusedWithAReason) {
    TempDir dir;
    const std::string folder = dir.path().string();
    const std::string stl = ReadBytes(test::WriteBinaryStl(folder));
    std::string lying = stl;
    // Byte 80 is the low byte of the little-endian count that follows the 80-byte header; the
    // cube's 12 become 13.
    lying[80] = 13;  // one triangle more than the file holds
    // Only a header and a count, no facets, so the announced size can be checked before anything
    // is allocated for it.
    std::string huge = std::string(80, '\0') + std::string("\xFF\xFF\xFF\x7F", 4);
    const std::string glb = ReadBytes(test::WriteGlb(folder));
    std::string glbLying = glb;
    // Ten is the length of the replaced text; if the text were absent, find would give npos and
    // replace would throw.
    glbLying.replace(glbLying.find("\"count\":36"), 10, "\"count\":99");
    const struct {
        const char* name;
        std::string bytes;
        const char* extension;
    } cases[] = {
        {"empty", "", "stl"},
        {"truncated STL", stl.substr(0, stl.size() - 7), "stl"},
        {"STL with a lying count", lying, "stl"},
        {"STL announcing 2 billion triangles", huge, "stl"},
        {"STL shorter than its header", std::string(40, 'x'), "stl"},
        {"truncated GLB", glb.substr(0, glb.size() / 2), "glb"},
        {"GLB with an accessor past its buffer", glbLying, "glb"},
        {"malformed glTF", "{\"asset\":{\"version\":\"2.0\"},\"meshes\":[{", "gltf"},
        {"OBJ with a corner out of range", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n", "obj"},
        {"PLY cut in its body", "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nend_header\n0\n",
         "ply"},
        {"PLY announcing more vertices than it holds",
         "ply\nformat binary_little_endian 1.0\nelement vertex 4000000000\nproperty float x\nend_header\n"
         "\0\0\0\0",
         "ply"},
        {"3MF that is no archive", "PK\x03\x04 broken", "3mf"},
        {"DAE that is no XML", "<COLLADA><library_geometries>", "dae"},
        {"VRML 1.0", "#VRML V1.0 ascii\nSeparator { }\n", "wrl"},
        {"unknown extension", "solid x\nendsolid x\n", "txt"},
    };
    // Each case goes through the in-memory entry point with its extension, so no file is written
    // for it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A view over the string's bytes, valid while c.bytes lives.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                             c.bytes.size());
        ForeignModel model;
        std::string why;
        // The folder is where names inside a model would be resolved.
        EXPECT_FALSE(ReadForeignModelBytes(bytes, c.extension, folder, {}, model, why));
        // A refusal must always come with a reason, and that reason must be a single line.
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(why.find('\n'), std::string::npos);
    }
}

TEST(ForeignReaderTest, LimitsRefuseWhatWouldGoPastThem) {
    TempDir dir;
    ForeignLimits few;
    // One below the cube's 12, so both readers must stop just before their last triangle.
    few.maxTriangles = 11;
    for (const std::string& path :
         {test::WriteBinaryStl(dir.path().string()), test::WriteObj(dir.path().string())}) {
        ForeignModel model;
        std::string why;
        EXPECT_FALSE(ReadForeignModel(path, few, model, why)) << path;
        // The refusal must name the limit it hit, found by the word searched for.
        EXPECT_NE(why.find("треугольник"), std::string::npos) << why;
    }
}

// A binary STL of `triangles` facets over a wavy surface, their normals
// taken in turn from `normals` (three numbers each); `count` is what the
// header announces, the real number unless told.
std::string StlBytes(std::size_t triangles, const std::vector<std::array<float, 3>>& normals,
                     std::optional<uint32_t> count = std::nullopt) {
    std::string b(80, '\0');
    // Lets a test announce a count different from the facets written, to build lying headers.
    const uint32_t announced = count.value_or(static_cast<uint32_t>(triangles));
    // The count and every float are appended in the host's byte order.
    b.append(reinterpret_cast<const char*>(&announced), sizeof announced);
    const auto put = [&b](float v) { b.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (std::size_t t = 0; t < triangles; ++t) {
        // Normals are cycled, so facet t gets normals[t % size].
        for (float v : normals[t % normals.size()]) put(v);
        // Facets are laid in rows of 1000: facet 1234 starts at x 234, y 1, and then at 234 - 500
        // = -266 after the shift below.
        const float x = static_cast<float>(t % 1000), y = static_cast<float>(t / 1000);
        for (const auto& [dx, dy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}}) {
            put(x + dx - 500.f);
            put(y + dy);
            // The height sin(x)·cos(y) stays within ±1, so computed normals lean mostly along z.
            put(std::sin(x + dx) * std::cos(y + dy));
        }
        // The two-byte attribute count that ends each 50-byte facet.
        b.append(2, '\0');
    }
    return b;
}

// The drawer is declared after doc, so doc is built first and the pointer handed to the drawer
// points at a constructed object.
struct OpenedStl {
    SceneData doc;
    CFeDrawer drawer{&doc};
    std::string why;
    bool opened = false;
};

// Opens a binary STL as the viewer does, and as the general path builds the
// model ReadForeignModel reads from it.
void OpenBothWays(const std::string& path, OpenedStl& direct, OpenedStl& general) {
    // The direct path used when the viewer opens the file.
    direct.opened = LoadForeignScene(path, direct.doc, direct.drawer.Root(), direct.why);
    ForeignModel model;
    // && stops after a failed read, so general.why then holds the reader's reason, which is what
    // the refusal test compares against.
    general.opened = ReadForeignModel(path, {}, model, general.why) &&
                     BuildForeignScene(model, {}, general.doc, general.drawer.Root(), general.why);
}

// Takes the root's first group and its first object, and assumes with an unchecked cast that the
// object is a body.
const CBrepObj& OnlyBody(const OpenedStl& s) {
    const CZovNode& group = *s.drawer.Root().Children().at(0).group;
    return static_cast<const CBrepObj&>(*group.Children().at(0).object);
}

// A binary STL is read straight into its body's corners: the scene is the
// one the general path builds, bit for bit, whatever its facets' normals
// (usable ones made unit, the others computed from the corners), on one
// thread or two.
TEST(ForeignSceneTest, BinaryStlOpensAsTheGeneralPathBuildsIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Index by index: a unit normal, a zero one, one of length 5, a NaN, an infinity, one too
    // small to use and a second unit one.
    const std::vector<std::array<float, 3>> normals = {{0, 0, 1},   {0, 0, 0},      {0, 3, 4}, {nan, 0, 1},
                                                       {inf, 0, 0}, {1e-20f, 0, 0}, {0, -1, 0}};
    TempDir dir;
    // One facet uses only the first normal, nine cycle through all seven, and 100003 fills a
    // hundred full rows of 1000 plus a few.
    for (const std::size_t triangles : {std::size_t{1}, std::size_t{9}, std::size_t{100003}}) {
        SCOPED_TRACE(triangles);
        const std::string path = dir.file("wave.stl");
        // The same path is rewritten each round, so each round reads only its own facets.
        test::WriteFile(path, StlBytes(triangles, normals));
        OpenedStl direct, general;
        OpenBothWays(path, direct, general);
        ASSERT_TRUE(direct.opened) << direct.why;
        ASSERT_TRUE(general.opened) << general.why;
        // The scene's header, extents and options are compared as raw bytes, not field by field.
        EXPECT_EQ(direct.doc.header.bytes, general.doc.header.bytes);
        EXPECT_EQ(direct.doc.extents.bytes, general.doc.extents.bytes);
        EXPECT_EQ(direct.doc.options.bytes, general.doc.options.bytes);
        EXPECT_EQ(direct.doc.objectCount, general.doc.objectCount);
        LampRecord directLamp, generalLamp;
        // Each lamp is written out with its own document's scale before the comparison.
        direct.doc.lamps[0].ToRecord(directLamp, direct.doc.scale());
        general.doc.lamps[0].ToRecord(generalLamp, general.doc.scale());
        EXPECT_EQ(directLamp.bytes, generalLamp.bytes);
        const CBrepObj &a = OnlyBody(direct), &b = OnlyBody(general);
        ASSERT_EQ(a.TriangleCount(), static_cast<int>(triangles));
        ASSERT_EQ(b.TriangleCount(), static_cast<int>(triangles));
        // Comparing bytes with memcmp makes the match bit for bit: there are three corners per
        // triangle, each with one position and one normal.
        EXPECT_EQ(std::memcmp(&a.Record(), &b.Record(), kNodeRecordSize), 0);
        EXPECT_EQ(std::memcmp(a.Vertices(), b.Vertices(), 3 * triangles * sizeof(Point3f)), 0);
        EXPECT_EQ(std::memcmp(a.Normals(), b.Normals(), 3 * triangles * sizeof(Point3f)), 0);
        // With a single facet the cycled normals 2 to 6 were never written, so the checks on them
        // are skipped.
        if (triangles < normals.size()) continue;
        // Usable normals are kept, made unit; the others are computed, unit too.
        EXPECT_EQ(a.Normals()[0].z, 1.f);
        // Triangle 2 has the normal (0, 3, 4), of length 5, so it becomes (0, 0.6, 0.8). Normals
        // are stored one per corner, so triangle 2's first normal is at index 6.
        EXPECT_FLOAT_EQ(a.Normals()[3 * 2 + 1].y, 0.6f);
        EXPECT_FLOAT_EQ(a.Normals()[3 * 2 + 2].z, 0.8f);
        // These are the zero, NaN, infinite and tiny normals, which must be replaced by ones
        // computed from the corners.
        for (std::size_t t : {1, 3, 4, 5}) {
            const Point3f& n = a.Normals()[3 * t];
            EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.f, 1e-5f) << t;
            EXPECT_GT(std::abs(n.z), 0.5f) << t;  // the wave is gentle: mostly along z
        }
    }
}

// A binary STL the direct path takes no further than its header, or refuses
// while reading, is refused for the reason the general path gives.
TEST(ForeignSceneTest, BadBinaryStlIsRefusedAsTheGeneralPathRefusesIt) {
    const float inf = std::numeric_limits<float>::infinity();
    std::string infinite = StlBytes(3, {{0, 0, 1}});
    // Header 80 + count 4 = 84, plus one 50-byte facet, plus its 12-byte normal and the 4-byte x,
    // gives the second facet's first y.
    std::memcpy(infinite.data() + 84 + 50 + 12 + 4, &inf, sizeof inf);  // the second facet's first y
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a count larger than the file", StlBytes(5, {{0, 0, 1}}, 6)},
        {"a count smaller than the file", StlBytes(5, {{0, 0, 1}}, 4)},
        {"no triangles", StlBytes(0, {{0, 0, 1}})},
        {"an infinite corner", infinite},
        {"a cut header", StlBytes(1, {{0, 0, 1}}).substr(0, 60)},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("bad.stl");
        test::WriteFile(path, c.bytes);
        OpenedStl direct, general;
        OpenBothWays(path, direct, general);
        EXPECT_FALSE(direct.opened);
        EXPECT_FALSE(general.opened);
        EXPECT_FALSE(direct.why.empty());
        // Both paths must give the identical reason, not merely a reason each.
        EXPECT_EQ(direct.why, general.why);
        // A refused file must leave no triangles in the drawer.
        EXPECT_EQ(direct.drawer.Root().TotalTriangles(), 0);
    }
}

// The builder checks what any reader hands it, so a faulty reader cannot make
// it index past a mesh.
TEST(ForeignSceneTest, InconsistentModelsAreRefused) {
    ForeignModel good;
    // One triangle over three corners with no material (-1), which is accepted while a model has
    // no materials.
    good.meshes.push_back({"m", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {}, {}, {0, 1, 2}, -1});
    good.root.meshes = {0};
    // In order: an index one past the last corner, two indices (not a multiple of 3), a material
    // missing from the list, 3 normal numbers for 3 corners, a node naming mesh 1, a zero scale
    // and a NaN position.
    const std::function<void(ForeignModel&)> faults[] = {
        [](ForeignModel& m) { m.meshes[0].indices[2] = 3; },
        [](ForeignModel& m) { m.meshes[0].indices.pop_back(); },
        [](ForeignModel& m) { m.meshes[0].material = 0; },
        [](ForeignModel& m) {
            m.meshes[0].normals = {0, 0, 1};
        },
        [](ForeignModel& m) { m.root.meshes = {1}; },
        [](ForeignModel& m) { m.unitScale = 0; },
        [](ForeignModel& m) { m.meshes[0].positions[4] = std::numeric_limits<float>::quiet_NaN(); },
    };
    {
        SceneData doc;
        CFeDrawer drawer(&doc);
        std::string why;
        ASSERT_TRUE(BuildForeignScene(good, {}, doc, drawer.Root(), why)) << why;
        // The untouched model builds, so each refusal below comes from its one fault.
        EXPECT_EQ(drawer.Root().TotalTriangles(), 1);
    }
    for (const auto& fault : faults) {
        // Each fault is applied to a fresh copy, so every case carries exactly one fault.
        ForeignModel bad = good;
        fault(bad);
        SceneData doc;
        CFeDrawer drawer(&doc);
        std::string why;
        EXPECT_FALSE(BuildForeignScene(bad, {}, doc, drawer.Root(), why));
        EXPECT_FALSE(why.empty());
    }
}

// Nodes keep their names and transforms; a mesh held by two nodes is two bodies.
TEST(ForeignSceneTest, TheTreeFollowsTheModel) {
    ForeignModel model;
    model.meshes.push_back({"tri", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {}, {}, {}, {0, 1, 2}, -1});
    model.root.name = "root";
    ForeignNode a, b;
    a.name = "a";
    a.meshes = {0};
    b.name = "b";
    b.meshes = {0};
    // Element 12 of the column-major 4x4 transform is the x translation.
    b.transform[12] = 10;  // moved along x
    model.root.children = {a, b};
    SceneData doc;
    CFeDrawer drawer(&doc);
    std::string why;
    ASSERT_TRUE(BuildForeignScene(model, {}, doc, drawer.Root(), why)) << why;
    const CZovNode& root = *drawer.Root().Children().at(0).group;
    EXPECT_EQ(root.Name(), "root");
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0].group->Name(), "a");
    EXPECT_EQ(root.Children()[1].group->Name(), "b");
    // The one mesh appears in two nodes, giving two bodies and so two triangles.
    EXPECT_EQ(drawer.Root().TotalTriangles(), 2);
    // The box spans both triangles, in file units.
    EXPECT_DOUBLE_EQ(doc.extents.corner(1).x, 11.0);
    EXPECT_DOUBLE_EQ(doc.extents.corner(0).x, 0.0);
    // The moved group's translation is in scene units, like a scene file's.
    EXPECT_NEAR(root.Children()[1].group->Record().transform[12], 10.0 / doc.scale(), 1e-9);
    const auto& body = static_cast<const CBrepObj&>(*root.Children()[0].group->Children().at(0).object);
    EXPECT_EQ(body.Name(), "tri");
    // Groups place nothing when drawn: the moved body carries its node's
    // placement and is drawn from x 10 to 11.
    const auto& moved = static_cast<const CBrepObj&>(*root.Children()[1].group->Children().at(0).object);
    double low = 1e30, high = -1e30;
    for (int c = 0; c < 3; ++c) {
        const Point3f& v = moved.Vertices()[c];
        Point3d p;
        // The body's own transform places its corner; multiplying by the scale turns the result
        // back into file units.
        CMatrix().TransformPoint(moved.Record().transform, {v.x, v.y, v.z}, p);
        low = std::min(low, p.x * doc.scale());
        high = std::max(high, p.x * doc.scale());
    }
    EXPECT_NEAR(low, 10.0, 1e-6);
    EXPECT_NEAR(high, 11.0, 1e-6);
}

// Corner colours split a mesh into a body per colour.
TEST(ForeignSceneTest, CornerColoursSplitTheMesh) {
    ForeignModel model;
    // Four corners and two triangles, (0,1,2) and (1,3,2).
    ForeignMesh mesh{"two", {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, {}, {}, {}, {0, 1, 2, 1, 3, 2}, -1};
    // Four numbers per corner: corners 0 to 2 are red, corner 3 is blue.
    mesh.colours = {1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1};
    // The second triangle's corners: red, blue, red: its own colour.
    model.meshes.push_back(mesh);
    model.root.meshes = {0};
    SceneData doc;
    CFeDrawer drawer(&doc);
    std::string why;
    ASSERT_TRUE(BuildForeignScene(model, {}, doc, drawer.Root(), why)) << why;
    const CZovNode& group = *drawer.Root().Children().at(0).group;
    ASSERT_EQ(group.Children().size(), 2u);
    // The first body must carry the packed value 0x0000FF and the second any other, so the two
    // triangles are never merged into one colour.
    EXPECT_EQ(group.Children()[0].object->Record().colour, 0x0000FF);
    EXPECT_NE(group.Children()[1].object->Record().colour, 0x0000FF);
}

}  // namespace
}  // namespace q8
