// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/WrlReader.h"
#include "formats/WrlReasons.h"

namespace q8 {
namespace {

// Every accepted file starts with this header. It is 16 characters long, so the cases below drop
// it from a FaceSet text with substr(16) and embed the bare Shape in another node.
constexpr const char* kHeader = "#VRML V2.0 utf8\n";
// The reader resolves relative texture urls against this folder. That is why "../maps/b.png" is
// expected to come out as "/models/maps/b.png".
constexpr const char* kFolder = "/models/house";

// Holds the reader's return flag, its reason text and the model it filled, so each check can look
// at all three after a single call.
struct Result {
    bool ok = false;
    std::string why;
    ForeignModel model;
};

// Views the string's bytes as uint8_t in place and hands the reader default limits unless the case
// passes tightened ones.
Result Read(const std::string& text, const ForeignLimits& limits = {}) {
    Result r;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    r.ok = ReadWrl({bytes, text.size()}, kFolder, limits, r.model, r.why);
    return r;
}

using Point = std::array<double, 3>;

// Treats m as a column-major 4x4 matrix: element (row, col) sits at m[col * 4 + row], so m[12..14]
// is the translation. The point's w is taken as 1. A pure translation by 1 along x, for example,
// has m[12] = 1 and maps (0,0,0) to (1,0,0).
Point Apply(const std::array<double, 16>& m, const float* p) {
    Point out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return out;
}

// Column-major product a * b: entry (r, c) sums a(r, k) * b(k, c). Applying the result applies b
// first and then a. So Multiply(parent, node.transform) moves a child's local points into its
// parent's space.
std::array<double, 16> Multiply(const std::array<double, 16>& a, const std::array<double, 16>& b) {
    std::array<double, 16> m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return m;
}

// Every triangle corner of the model in world space, in drawing order.
void WorldCorners(const ForeignModel& model, const ForeignNode& node, const std::array<double, 16>& parent,
                  std::vector<Point>& out) {
    // Composes the node's own transform under its parent's, so the innermost transform of the file
    // acts on the points first.
    const auto m = Multiply(parent, node.transform);
    for (const int index : node.meshes) {
        const ForeignMesh& mesh = model.meshes.at(index);
        // Positions are flat x, y, z triples, so corner v reads positions[v * 3] to positions[v *
        // 3 + 2]. The expectation reports any index whose triple lies outside the array.
        for (const uint32_t v : mesh.indices) {
            EXPECT_LT(v * 3 + 2, mesh.positions.size());
            out.push_back(Apply(m, &mesh.positions[v * 3]));
        }
    }
    // Children receive the accumulated matrix, not the parent's, so transforms nest to any depth.
    for (const ForeignNode& child : node.children) WorldCorners(model, child, m, out);
}

// Starts the walk from the transform of a default-constructed node. The root's own transform is
// still multiplied in by the recursive call.
std::vector<Point> WorldCorners(const ForeignModel& model) {
    std::vector<Point> out;
    WorldCorners(model, model.root, ForeignNode().transform, out);
    return out;
}

// The 1e-5 tolerance absorbs float storage and angles written as text. std::to_string prints a
// quarter turn as 1.570796, whose cosine is about 3e-7 rather than 0.
void ExpectNear(const Point& got, const Point& want) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "coordinate " << i;
}

// Builds a whole file holding one Shape with one IndexedFaceSet. The extra fields in `more` are
// placed after coordIndex inside the same IndexedFaceSet.
std::string FaceSet(const std::string& points, const std::string& index, const std::string& more = "") {
    return std::string(kHeader) + "Shape { geometry IndexedFaceSet { coord Coordinate { point [" + points +
           "] } coordIndex [" + index + "] " + more + " } }\n";
}

// Three points in the z = 0 plane, counterclockwise seen from +z.
const std::string kTriangle = "0 0 0, 1 0 0, 0 1 0";
// Four corners counterclockwise in z = 0. A fan from the first corner gives triangles 0 1 2 and 0
// 2 3, the order both suites expect corners in.
const std::string kSquare = "0 0 0, 1 0 0, 1 1 0, 0 1 0";

// Triangle counts and corner positions after the nesting of transforms.
struct GeometryCase {
    // Printed as the case's name in traces and in failure messages.
    const char* what;
    std::string text;
    // Expected count of drawn triangles over the whole tree; the test expects three corners per
    // triangle.
    std::size_t triangles;
    // Compared in order against the start of the flattened corner list; it may be shorter than
    // that list but never longer.
    std::vector<Point> someCorners;  // the first corners, world space
};

// Lets googletest print a parameter by its description instead of dumping the struct's bytes.
void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << c.what;
}

class WrlGeometry : public testing::TestWithParam<GeometryCase> {};

// Reads the text, flattens every mesh into world-space corners and checks the triangle count and
// the listed leading corners. For the square fan, "0 1 2 3" becomes (0,0,0)(1,0,0)(1,1,0) then
// (0,0,0)(1,1,0)(0,1,0).
TEST_P(WrlGeometry, GivesTheTrianglesAtTheirPlaces) {
    const GeometryCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const Result r = Read(c.text);
    ASSERT_TRUE(r.ok) << r.why;
    const std::vector<Point> corners = WorldCorners(r.model);
    // Each triangle contributes exactly three corners, with no sharing between triangles, in this
    // flattened list.
    ASSERT_EQ(corners.size(), c.triangles * 3);
    // Stops the loop below from indexing past the drawn corners when a case lists more corners
    // than were produced.
    ASSERT_LE(c.someCorners.size(), corners.size());
    for (std::size_t i = 0; i < c.someCorners.size(); ++i) ExpectNear(corners[i], c.someCorners[i]);
}

// acos(0) is a quarter turn (π/2 radians). Rotating (0,0,0) about the center (1,0,0) by this angle
// gives (1,-1,0), the first corner expected in the center case.
const double kQuarter = std::acos(0.0);

// In the nested case, the corner (1,0,0) is first translated to (2,0,0), then turned a quarter
// about z to (0,2,0), then scaled by 2 to (0,4,0). A face of one or two corners is dropped, and so
// is the single-corner face "coordIndex 0", which leaves no triangles. ccw FALSE reverses 0 1 2 to
// 0 2 1. A Switch without whichChoice draws nothing. The 2 x 4 x 6 Box spans ±1, ±2, ±3 in 12
// triangles.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrlGeometry,
    testing::Values(
        GeometryCase{"triangle", FaceSet(kTriangle, "0 1 2 -1"), 1, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        GeometryCase{"fan of a square, no closing -1",
                     FaceSet(kSquare, "0 1 2 3"),
                     2,
                     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        GeometryCase{"faces of one or two corners are dropped",
                     FaceSet(kSquare, "0 -1 0 1 -1 0 1 2 -1 -1"),
                     1,
                     {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        GeometryCase{"ccw FALSE turns the triangles round",
                     FaceSet(kTriangle, "0 1 2", "ccw FALSE"),
                     1,
                     {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}},
        GeometryCase{
            "single values without brackets",
            std::string(kHeader) +
                "Shape { geometry IndexedFaceSet { coord Coordinate { point 1 2 3 } coordIndex 0 } }",
            0,
            {}},
        GeometryCase{
            "translation inside a rotation inside a scale",
            std::string(kHeader) +
                "Transform { scale 2 2 2 children Transform { rotation 0 0 1 1.5707963267948966 children "
                "Transform { translation 1 0 0 children [" +
                FaceSet(kTriangle, "0 1 2").substr(16) + "] } } }",
            1,
            {{0, 2, 0}, {0, 4, 0}, {-2, 2, 0}}},
        GeometryCase{"rotation about a center",
                     std::string(kHeader) + "Transform { center 1 0 0 rotation 0 0 1 " +
                         std::to_string(kQuarter) + " children [" + FaceSet(kTriangle, "0 1 2").substr(16) +
                         "] }",
                     1,
                     {{1, -1, 0}, {1, 0, 0}, {0, -1, 0}}},
        GeometryCase{"scale along a turned axis",
                     std::string(kHeader) + "Transform { scale 3 1 1 scaleOrientation 0 0 1 " +
                         std::to_string(kQuarter) + " children [" + FaceSet(kTriangle, "0 1 2").substr(16) +
                         "] }",
                     1,
                     {{0, 0, 0}, {1, 0, 0}, {0, 3, 0}}},
        GeometryCase{
            "comments, commas, unknown nodes, fields and statements are passed over",
            std::string(kHeader) +
                "# a comment with { [ \"\n"
                "WorldInfo { title \"a } title [\" info [ \"x\", \"y\" ] }\n"
                "PROTO Door [ field SFFloat width 1 eventIn SFBool open ] { Group { children [] } }\n"
                "EXTERNPROTO Window [ field SFVec3f size ] [ \"lib.wrl#Window\" \"http://x/lib.wrl\" ]\n"
                "Door { width 2 }\n"
                "Script { field SFNode n DEF Hidden Group {} url \"javascript: function f() { } \" }\n"
                "Group { children [ Shape { appearance Appearance { textureTransform "
                "TextureTransform { scale 2 2 } } geometry IndexedFaceSet { "
                "creaseAngle 0.5 unknownField [ [ 1 ] { } ] coord Coordinate { point [" +
                kTriangle +
                "] } coordIndex [0,1,2,-1] } } ROUTE A.x TO B.y ] }\n"
                "ROUTE T.fraction_changed TO I.set_fraction\n"
                "Group { children USE Hidden }\n",
            1,
            {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
        GeometryCase{"Switch shows its choice, LOD its first level",
                     std::string(kHeader) +
                         "Switch { whichChoice 1 choice [ Transform { translation 5 0 0 } " +
                         "Transform { translation 0 0 7 children [" + FaceSet(kTriangle, "0 1 2").substr(16) +
                         "] } ] }\nSwitch { choice [" + FaceSet(kTriangle, "0 1 2").substr(16) +
                         "] }\nLOD { level [ Transform { translation 0 0 1 children " +
                         FaceSet(kTriangle, "0 1 2").substr(16) + "} " +
                         FaceSet(kTriangle, "0 1 2").substr(16) + "] }",
                     2,
                     {{0, 0, 7}, {1, 0, 7}, {0, 1, 7}, {0, 0, 1}}},
        GeometryCase{"Box as triangles",
                     std::string(kHeader) + "Shape { geometry Box { size 2 4 6 } }",
                     12,
                     {{1, -2, -3}, {1, 2, -3}, {1, 2, 3}}},
        GeometryCase{"other geometry is passed over",
                     std::string(kHeader) +
                         "Shape { geometry Sphere { radius 2 } } Shape { geometry IndexedLineSet { coord "
                         "Coordinate { point [0 0 0 1 1 1] } coordIndex [0 1] } } Shape { geometry Cone {} }",
                     0,
                     {}}),
    [](const testing::TestParamInfo<GeometryCase>& p) { return "case" + std::to_string(p.index); });

// transparency 0.25 becomes alpha 0.75. The http url yields no local path, so the second url is
// used. Its doubled backslash in C++ source is one escaped backslash in the file, and it ends up
// as "tex/wood.png" under the folder. solid FALSE marks the material two-sided.
TEST(WrlReader, MaterialColoursTextureAndSides) {
    const Result r = Read(std::string(kHeader) +
                          "Shape { appearance Appearance { material Material { diffuseColor 1 0 0.5 "
                          "transparency 0.25 emissiveColor 0 0.2 0 } texture ImageTexture { url [ "
                          "\"http://example.org/wood.png\" \"tex\\\\wood.png\" ] } }\n"
                          "geometry IndexedFaceSet { solid FALSE coord Coordinate { point [" +
                          kTriangle + "] } coordIndex [0 1 2] } }");
    ASSERT_TRUE(r.ok) << r.why;
    // A single Appearance gives a single material, and the mesh refers to it by its index 0.
    ASSERT_EQ(r.model.materials.size(), 1u);
    const ForeignMaterial& m = r.model.materials[0];
    EXPECT_EQ(m.diffuse, (std::array<float, 4>{1, 0, 0.5f, 0.75f}));
    EXPECT_EQ(m.emissive, (std::array<float, 3>{0, 0.2f, 0}));
    EXPECT_EQ(m.texturePath, "/models/house/tex/wood.png");
    EXPECT_TRUE(m.twoSided);
    ASSERT_EQ(r.model.meshes.size(), 1u);
    EXPECT_EQ(r.model.meshes[0].material, 0);
}

TEST(WrlReader, TextureUrlsBecomeLocalPaths) {
    const struct {
        const char* url;
        const char* path;
    } cases[] = {
        {"\"a.jpg\"", "/models/house/a.jpg"},      {"\"../maps/b.png\"", "/models/maps/b.png"},
        {"\"/srv/c.png\"", "/srv/c.png"},          {"\"file:///srv/d.png\"", "/srv/d.png"},
        {"[ \"https://example.org/e.png\" ]", ""},
    };
    for (const auto& c : cases) {
        const Result r =
            Read(std::string(kHeader) + "Shape { appearance Appearance { texture ImageTexture { url " +
                 c.url + " } } geometry Box {} }");
        ASSERT_TRUE(r.ok) << r.why;
        ASSERT_EQ(r.model.materials.size(), 1u);
        EXPECT_EQ(r.model.materials[0].texturePath, c.path) << c.url;
    }
}

// The plate is defined once and drawn under Left, Right and a copy of Left. The Box Shape stands
// directly in the file, so its mesh goes to the root node rather than to a child of its own.
TEST(WrlReader, UseSharesMeshesAndMaterials) {
    const Result r =
        Read(std::string(kHeader) +
             "DEF 1Paint Appearance { material Material { diffuseColor 0 0 1 } }\n"
             "DEF Left Transform { translation -1 0 0 children DEF Part Shape { appearance USE 1Paint "
             "geometry DEF Plate IndexedFaceSet { coord Coordinate { point [" +
             kTriangle +
             "] } coordIndex [0 1 2] } } }\n"
             "DEF Right Transform { translation 1 0 0 children USE Part }\n"
             "Shape { appearance USE 1Paint geometry Box {} }\n"  // a name written with a digit first
             "Transform { children USE Left }\n");
    ASSERT_TRUE(r.ok) << r.why;
    // Reuse by USE gives no second mesh entry: every placement of the plate refers to mesh 0.
    EXPECT_EQ(r.model.meshes.size(), 2u);     // the plate once, the box
    EXPECT_EQ(r.model.materials.size(), 1u);  // one Appearance node
    EXPECT_EQ(r.model.meshes[0].name, "Plate");
    const ForeignNode& root = r.model.root;
    // Left, Right and the unnamed Transform. The bare Shape adds no child node.
    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].name, "Left");
    EXPECT_EQ(root.children[1].name, "Right");
    EXPECT_EQ(root.children[0].meshes, std::vector<int>{0});
    EXPECT_EQ(root.children[1].meshes, std::vector<int>{0});
    ASSERT_EQ(root.children[2].children.size(), 1u);
    // USE of a named Transform places a copy of its node, name and meshes included, as a child.
    EXPECT_EQ(root.children[2].children[0].name, "Left");
    EXPECT_EQ(root.children[2].children[0].meshes, std::vector<int>{0});
    EXPECT_EQ(root.meshes, std::vector<int>{1});
    // Three plates of one triangle each give 9 corners. The Box's 12 triangles give 36.
    EXPECT_EQ(WorldCorners(r.model).size(), 3u * 3 + 36);  // three plates, a box
}

// The colour or normal each drawn corner gets, found by its position.
struct AttributeCase {
    const char* what;
    // Extra IndexedFaceSet fields appended after the square's "0 1 2 3 -1" coordIndex.
    std::string more;
    // Selects mesh.colours, read four floats per point, or mesh.normals, read three floats per
    // point.
    bool colours;  // else normals
    // Per corner of the square's two fan triangles (0 1 2, 0 2 3).
    std::vector<std::array<float, 3>> expected;
};

// Lets googletest name a parameter by its description.
void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << c.what;
}

class WrlAttributes : public testing::TestWithParam<AttributeCase> {};

// Looks up each drawn corner's colour or normal through the same index that picks its position.
// This only works because the reader keeps one attribute entry per position, splitting points
// where their attributes differ.
TEST_P(WrlAttributes, FollowTheirIndices) {
    const AttributeCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const Result r = Read(FaceSet(kSquare, "0 1 2 3 -1", c.more));
    ASSERT_TRUE(r.ok) << r.why;
    ASSERT_EQ(r.model.meshes.size(), 1u);
    const ForeignMesh& mesh = r.model.meshes[0];
    const std::vector<float>& values = c.colours ? mesh.colours : mesh.normals;
    const std::size_t width = c.colours ? 4 : 3;
    ASSERT_EQ(mesh.indices.size(), c.expected.size());
    // Attributes run parallel to positions. With colours, for example, each point has four floats,
    // so four points need 16 floats.
    ASSERT_EQ(values.size(), mesh.positions.size() / 3 * width);
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        const float* v = &values[mesh.indices[i] * width];
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(v[k], c.expected[i][k]) << "corner " << i;
        if (c.colours) {
            // Colour nodes give only r, g and b, so the reader is expected to fill in alpha as 1.
            EXPECT_EQ(v[3], 1.f);
        }
    }
}

// kBlue and kUp hold the same numbers; they are named apart to say whether a value is read as a
// colour or as a normal.
const std::array<float, 3> kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kUp{0, 0, 1}, kDown{0, 0, -1};

// With colorIndex [2 2 1 0 -1], corners 0 1 2 3 get blue, blue, green, red. The triangles 0 1 2
// and 0 2 3 are therefore blue blue green and blue green red. Per-face colorIndex [1] gives face 0
// colour 1. Normals made for the counterclockwise square point to +z, and to -z under ccw FALSE.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrlAttributes,
    testing::Values(AttributeCase{"colours by coordIndex",
                                  "color Color { color [1 0 0, 0 1 0, 0 0 1, 1 0 0] }",
                                  true,
                                  {kRed, kGreen, kBlue, kRed, kBlue, kRed}},
                    AttributeCase{"colours by colorIndex",
                                  "color Color { color [1 0 0, 0 1 0, 0 0 1] } colorIndex [2 2 1 0 -1]",
                                  true,
                                  {kBlue, kBlue, kGreen, kBlue, kGreen, kRed}},
                    AttributeCase{"a colour per face",
                                  "colorPerVertex FALSE color Color { color [0 1 0] }",
                                  true,
                                  {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen}},
                    AttributeCase{"a colour per face by colorIndex",
                                  "colorPerVertex FALSE color Color { color [1 0 0, 0 0 1] } colorIndex [1]",
                                  true,
                                  {kBlue, kBlue, kBlue, kBlue, kBlue, kBlue}},
                    AttributeCase{"normals by normalIndex",
                                  "normal Normal { vector [0 0 1, 0 0 -1] } normalIndex [0 1 0 1 -1]",
                                  false,
                                  {kUp, kDown, kUp, kUp, kUp, kDown}},
                    AttributeCase{"a normal per face",
                                  "normalPerVertex FALSE normal Normal { vector [0 0 -1] }",
                                  false,
                                  {kDown, kDown, kDown, kDown, kDown, kDown}},
                    AttributeCase{
                        "flat normals made when none are given", "", false, {kUp, kUp, kUp, kUp, kUp, kUp}},
                    AttributeCase{"made normals of a face turned round",
                                  "ccw FALSE",
                                  false,
                                  {kDown, kDown, kDown, kDown, kDown, kDown}}),
    [](const testing::TestParamInfo<AttributeCase>& p) { return "case" + std::to_string(p.index); });

TEST(WrlReader, TexCoordsAndSmoothMeshesShareTheFilesPoints) {
    // With a crease angle, the four file points stay unsplit (12 floats rather than 6 corners x
    // 3), and no normals are made here.
    const Result smooth = Read(FaceSet(kSquare, "0 1 2 3", "creaseAngle 1"));
    ASSERT_TRUE(smooth.ok) << smooth.why;
    EXPECT_EQ(smooth.model.meshes[0].positions.size(), 12u);
    EXPECT_TRUE(smooth.model.meshes[0].normals.empty());  // left to the scene builder

    const Result mapped =
        Read(FaceSet(kSquare, "0 1 2 3",
                     "texCoord TextureCoordinate { point [0 0, 1 0, 1 1, 0 1] } texCoordIndex [3 2 1 0]"));
    ASSERT_TRUE(mapped.ok) << mapped.why;
    const ForeignMesh& mesh = mapped.model.meshes[0];
    // Four texture points with two floats each. texCoordIndex maps corner 0 to texture point 3,
    // (0,1), which is therefore the first pair.
    ASSERT_EQ(mesh.texCoords.size(), 8u);
    EXPECT_EQ(std::vector<float>(mesh.texCoords.begin(), mesh.texCoords.begin() + 2),
              (std::vector<float>{0, 1}));
}

struct BadCase {
    const char* what;
    std::string text;
    const char* why;
    // An optional change to the default limits made before reading. Most cases leave it empty and
    // run against the defaults.
    std::function<void(ForeignLimits&)> limit = nullptr;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.what;
}

class WrlRefused : public testing::TestWithParam<BadCase> {};

// A refused read must return false and give exactly the expected reason.
TEST_P(WrlRefused, WithItsReason) {
    const BadCase& c = GetParam();
    SCOPED_TRACE(c.what);
    ForeignLimits limits;
    if (c.limit) c.limit(limits);
    const Result r = Read(c.text, limits);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.why, c.why);
    // A refused read leaves no meshes, even where shapes were read before the error, as in the
    // two-shape triangle case.
    EXPECT_TRUE(r.model.meshes.empty());
}

// Concatenates n copies of s; gives an empty string when n is zero or negative.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each Group holds the one before it twice: the tree doubles with each.
std::string Doubling(int levels) {
    std::string text = std::string(kHeader) + "DEF G0 Group {}\n";
    for (int i = 1; i <= levels; ++i)
        text += "DEF G" + std::to_string(i) + " Group { children [ USE G" + std::to_string(i - 1) + " USE G" +
                std::to_string(i - 1) + " ] }\n";
    return text;
}

// In the USE depth case, A is four Groups deep and B's three Groups plus USE A reach seven, above
// the limit of 5, although neither DEF is that deep in the text. The triangle limit counts across
// shapes: two squares give 2 + 2 = 4 > 3. Eleven Shape placements exceed 10 nodes. A name is not
// known inside its own DEF. The vertex limit counts the four points given, not the three that are
// indexed.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrlRefused,
    testing::Values(
        BadCase{"empty", "", kWrlBadHeader},
        BadCase{"another format", "#X3D V3.0 utf8\nShape {}", kWrlBadHeader},
        BadCase{"VRML 1", "#VRML V1.0 ascii\nSeparator { }", kWrlVersion1},
        BadCase{"other version", "#VRML V2.1 utf8\n", kWrlOtherVersion},
        BadCase{"cut in a list",
                std::string(kHeader) + "Shape { geometry IndexedFaceSet { coord Coordinate { point [0 0",
                kWrlTruncated},
        BadCase{"cut after a node", std::string(kHeader) + "Group { children [ Group { } ", kWrlTruncated},
        BadCase{"cut in a skipped node", std::string(kHeader) + "Fog { color [ 1 1 1 ", kWrlTruncated},
        BadCase{"string without its end", std::string(kHeader) + "WorldInfo { title \"house } ",
                kWrlOpenString},
        BadCase{"url without its end", std::string(kHeader) + "ImageTexture { url [ \"a.png ] }",
                kWrlOpenString},
        BadCase{"coordIndex past the points", FaceSet(kTriangle, "0 1 3"), kWrlCoordIndex},
        BadCase{"coordIndex below -1", FaceSet(kTriangle, "0 1 -2"), kWrlCoordIndex},
        BadCase{"normalIndex past the normals",
                FaceSet(kTriangle, "0 1 2", "normal Normal { vector [0 0 1] } normalIndex [0 0 1]"),
                kWrlNormalIndex},
        BadCase{"normalIndex shorter than coordIndex",
                FaceSet(kTriangle, "0 1 2", "normal Normal { vector [0 0 1] } normalIndex [0 0]"),
                kWrlNormalIndex},
        BadCase{"too few normals per face",
                FaceSet(kTriangle, "0 1 2 -1 2 1 0",
                        "normalPerVertex FALSE normal Normal "
                        "{ vector [0 0 1] }"),
                kWrlNormalIndex},
        BadCase{"colours by coordIndex run short",
                FaceSet(kTriangle, "0 1 2", "color Color { color [1 0 0, 0 1 0] }"), kWrlColourIndex},
        BadCase{
            "texCoordIndex past the points",
            FaceSet(kTriangle, "0 1 2", "texCoord TextureCoordinate { point [0 0] } texCoordIndex [0 0 7]"),
            kWrlTexCoordIndex},
        BadCase{"nodes nested too deep", std::string(kHeader) + Repeat("Group { children [ ", 300),
                kWrlTooDeep},
        BadCase{"brackets nested too deep in a skipped field",
                std::string(kHeader) + "Group { stuff " + Repeat("[", 100000), kWrlTooDeep},
        BadCase{"USE nesting deeper than the limit",
                std::string(kHeader) + "DEF A " + Repeat("Group { children ", 3) + "Group {}" +
                    Repeat("}", 3) + " DEF B " + Repeat("Group { children ", 3) + "USE A" + Repeat("}", 3),
                kWrlTooDeep, [](ForeignLimits& l) { l.maxNodeDepth = 5; }},
        BadCase{"triangles over the limit", FaceSet(kSquare, "0 1 2 3"), kWrlTooManyTriangles,
                [](ForeignLimits& l) { l.maxTriangles = 1; }},
        BadCase{"triangles over the limit in two shapes",
                FaceSet(kSquare, "0 1 2 3") + FaceSet(kSquare, "0 1 2 3").substr(16), kWrlTooManyTriangles,
                [](ForeignLimits& l) { l.maxTriangles = 3; }},
        BadCase{"points over the limit", FaceSet(kSquare, "0 1 2"), kWrlTooManyVertices,
                [](ForeignLimits& l) { l.maxVertices = 3; }},
        BadCase{"nodes over the limit", std::string(kHeader) + "Group { } Group { } Group { }",
                kWrlTooManyNodes, [](ForeignLimits& l) { l.maxNodes = 2; }},
        BadCase{"a tree doubled by USE", Doubling(40), kWrlTooManyNodes,
                [](ForeignLimits& l) { l.maxNodes = 10000; }},
        BadCase{"shapes placed by USE over the limit",
                std::string(kHeader) + "DEF S Shape { geometry Box {} } Group { children [" +
                    Repeat(" USE S", 10) + " ] }",
                kWrlTooManyNodes, [](ForeignLimits& l) { l.maxNodes = 10; }},
        BadCase{"USE of an unknown name", std::string(kHeader) + "Group { children USE Nothing }",
                kWrlUnknownName},
        BadCase{"a node using itself", std::string(kHeader) + "DEF A Group { children [ USE A ] }",
                kWrlUnknownName},
        BadCase{"a number of two points", FaceSet("0 0 0, 1.2.3 0 0, 0 1 0", "0 1 2"), kWrlBadNumber},
        BadCase{"a number out of range", FaceSet("0 0 0, 1e999 0 0, 0 1 0", "0 1 2"), kWrlBadNumber},
        BadCase{"an infinite number", FaceSet("0 0 0, -inf 0 0, 0 1 0", "0 1 2"), kWrlBadNumber},
        BadCase{"an index out of int range", FaceSet(kTriangle, "0 1 99999999999"), kWrlBadNumber},
        BadCase{"points not in threes", FaceSet("0 0 0, 1 0", "0 1 2"), kWrlSyntax},
        BadCase{"numbers where nodes belong", std::string(kHeader) + "Group { children [ 1 2 ] }",
                kWrlSyntax},
        BadCase{"a stray closing brace", std::string(kHeader) + "Group { } }", kWrlSyntax},
        BadCase{"a word for a flag", FaceSet(kTriangle, "0 1 2", "solid MAYBE"), kWrlSyntax}),
    [](const testing::TestParamInfo<BadCase>& p) { return "case" + std::to_string(p.index); });

}  // namespace
}  // namespace q8
