// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "LoadedScene.h"
#include "scene/CBrepObj.h"

namespace q8 {
namespace {

using test::LoadedScene;
using test::MakeRecord;
using test::SceneWriter;

// Casts the root's first child to a body without checking its kind, so each caller must put a brep
// record first in its scene.
const CBrepObj& OnlyBody(LoadedScene& s) {
    return static_cast<const CBrepObj&>(*s.child(0).object);
}

// Corners are stored three per triangle in triangle order, so triangle t starts at corner 3 * t;
// the centre is the plain mean of those three corners.
Point3d Centre(const CBrepObj& b, int t) {
    const Point3f* v = b.Vertices() + 3 * t;
    return {(v[0].x + v[1].x + v[2].x) / 3, (v[0].y + v[1].y + v[2].y) / 3, (v[0].z + v[1].z + v[2].z) / 3};
}

// For a box centred at the origin every normal points away from the centre,
// whichever way the normals were stored; mirrored bodies get them negated.
// Modes above 2 store no normals and get computed ones, as mode 2 does.
TEST(CBrepObj, NormalModesAndMirroring) {
    // Modes 3 and 255 are added to modes 0 to 2 so that any value above 2 is checked against what
    // mode 2 gives.
    for (const uint8_t mode : {uint8_t{0}, uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{255}}) {
        for (bool mirrored : {false, true}) {
            SceneWriter w;
            w.corner1 = {2, 0, 0};
            NodeRecord r = MakeRecord(1, kKindBrep);
            r.faceCount = 1;
            // A negative y scale mirrors the body; the check below then expects every normal to
            // point inward.
            if (mirrored) test::SetFileScale(r, 1, -1, 1);
            w.item(r, test::BrepData({test::BoxFace({-1, -1, -1}, {1, 1, 1}, mode)}));
            LoadedScene s;
            ASSERT_TRUE(s.load(w.bytes()));
            const CBrepObj& body = OnlyBody(s);
            // A box face gives 12 triangles, two for each of its six sides.
            ASSERT_EQ(body.TriangleCount(), 12);
            EXPECT_EQ(body.Vertices()[0].x, -0.5f);  // divided by the scale
            for (int t = 0; t < 12; ++t) {
                const Point3d c = Centre(body, t);
                for (int k = 0; k < 3; ++k) {
                    const Point3f& n = body.Normals()[3 * t + k];
                    // The box is centred at the origin, so a normal facing away from it has a
                    // positive dot product with the triangle's centre.
                    const double outward = n.x * c.x + n.y * c.y + n.z * c.z;
                    EXPECT_EQ(outward > 0, !mirrored) << "mode " << int(mode) << " triangle " << t;
                }
                // Computed normals are flat, the same at all three corners of a triangle; only the
                // x of the first and third corner is compared.
                if (mode >= 2) {
                    EXPECT_EQ(body.Normals()[3 * t].x, body.Normals()[3 * t + 2].x);
                }
            }
        }
    }
}

// Face a uses only vertex 3, 1 and 0, and its fourth vertex (5, 5, 5) is used by no other triangle
// of a; the scale is 1, so the coordinates are read unchanged.
TEST(CBrepObj, FacesConcatenateAndCornersFollowTheIndices) {
    test::FaceSpec a;
    a.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}};
    a.triangles = {{3, 1, 0}};
    test::FaceSpec b = a;
    b.triangles = {{0, 1, 2}, {2, 1, 3}};
    NodeRecord r = MakeRecord(1, kKindBrep);
    r.faceCount = 2;
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.item(r, test::BrepData({a, b}));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    const CBrepObj& body = OnlyBody(s);
    // The triangles are concatenated in face order: one from a, then two from b.
    ASSERT_EQ(body.TriangleCount(), 3);
    // Corner 0 is vertex 3 of a, which is (5, 5, 5).
    EXPECT_EQ(body.Vertices()[0].x, 5);
    EXPECT_EQ(body.Vertices()[1].x, 1);
    // Corner 3 is the first corner of b's triangle {0, 1, 2}, vertex 0; corner 8 is the last
    // corner of {2, 1, 3}, vertex 3.
    EXPECT_EQ(body.Vertices()[3].x, 0);
    EXPECT_EQ(body.Vertices()[8].z, 5);
}

// The first body has a record and no item data; the second has face count 3 but carries only its
// start and end bytes.
TEST(CBrepObj, EmptyBodies) {
    NodeRecord none = MakeRecord(1, kKindBrep);
    NodeRecord typeOne = MakeRecord(2, kKindBrep);
    typeOne.bodyType = kBodyNoTriangles;
    typeOne.faceCount = 3;
    SceneWriter w;
    // A type-1 body reads its start and end bytes once whatever its face count.
    w.item(none).item(typeOne, test::Bytes{1, 11}).item(MakeRecord(3, kKindSpline), test::IntData(9));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    ASSERT_EQ(s.root().Children().size(), 3u);
    // OnlyBody returns child 0 here, the body written with no data.
    EXPECT_EQ(OnlyBody(s).TriangleCount(), 0);
    EXPECT_EQ(static_cast<const CBrepObj&>(*s.child(1).object).TriangleCount(), 0);
    // The spline read after the two empty bodies has the right id, so neither body read more bytes
    // than it was given.
    EXPECT_EQ(s.child(2).object->Record().id, 3);
}

// A wavy grid of (n + 1)^2 vertices in one face, with normals as `mode` wants.
test::FaceSpec Grid(int n, uint8_t mode, double lift) {
    // The vertices are stored row by row, with j as the row, so vertex (i, j) has index j * (n +
    // 1) + i.
    test::FaceSpec f;
    f.normalMode = mode;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            f.vertices.push_back({i * 1.0, j * 1.0, lift + std::sin(i * 0.3) * j * 0.1});
    // Indices are 16 bits, so n must keep (n + 1)^2 - 1 within int16_t; n = 90 gives at most 8280.
    const auto at = [n](int i, int j) { return static_cast<int16_t>(j * (n + 1) + i); };
    // Each cell is split along its diagonal from (i, j) to (i + 1, j + 1), giving 2 * n^2
    // triangles.
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    // Mode 0 stores one normal per vertex and mode 1 one per triangle corner; any other mode
    // stores none.
    if (mode == 0)
        for (int v = 0; v < static_cast<int>(f.vertices.size()); ++v) f.normals.push_back({0.1 * v, 1, 0});
    if (mode == 1)
        for (int c = 0; c < 3 * static_cast<int>(f.triangles.size()); ++c)
            f.normals.push_back({1, 0.01 * c, 0});
    return f;
}

// A scene big enough to make its corners on two threads gives every body the
// corners it gets in a scene of its own.
TEST(CBrepObj, BigScenesMakeTheCornersOfEachBodyAlone) {
    struct Item {
        NodeRecord record;
        test::Bytes data;
    };
    std::vector<Item> items;
    // The eight bodies have normal modes 0, 1, 2 in turn; every third body is mirrored in x, so
    // each kind of body appears more than once.
    for (int b = 0; b < 8; ++b) {
        NodeRecord r = MakeRecord(b + 1, kKindBrep);
        r.faceCount = 2;
        if (b % 3 == 2) test::SetFileScale(r, -1, 1, 1);
        const auto mode = static_cast<uint8_t>(b % 3);
        // Triangles per body: 2 * 90^2 = 16200 from the first face plus 2 * (40 + b)^2 from the
        // second; over all eight bodies this is 129600 + 30360 = 159960.
        items.push_back({r, test::BrepData({Grid(90, mode, b), Grid(40 + b, 2, -b)})});
    }
    const auto load = [](LoadedScene& s, const std::vector<Item>& chosen) {
        SceneWriter w;
        // Both loads use the same corners, so the scale is the same in the shared scene and in
        // each scene of one body.
        w.corner1 = {100, 100, 10};
        // The bodies are wrapped in group 100, so they are reached through child(0).group in both
        // loads.
        w.group(100);
        for (const Item& item : chosen) w.item(item.record, item.data);
        w.closeGroup();
        return s.load(w.bytes());
    };
    LoadedScene all;
    ASSERT_TRUE(load(all, items));
    const auto& bodies = all.child(0).group->Children();
    ASSERT_EQ(bodies.size(), items.size());
    EXPECT_GT(all.root().TotalTriangles(), 100000);
    for (std::size_t b = 0; b < items.size(); ++b) {
        LoadedScene alone;
        ASSERT_TRUE(load(alone, {items[b]}));
        const auto& expected = static_cast<const CBrepObj&>(*alone.child(0).group->Children()[0].object);
        const auto& got = static_cast<const CBrepObj&>(*bodies[b].object);
        ASSERT_EQ(got.TriangleCount(), expected.TriangleCount()) << b;
        // The size is three corners times sizeof(Point3f) per triangle; memcmp needs the values to
        // be equal bit for bit, not just close.
        const std::size_t bytes = 3 * sizeof(Point3f) * static_cast<std::size_t>(got.TriangleCount());
        EXPECT_EQ(std::memcmp(got.Vertices(), expected.Vertices(), bytes), 0) << b;
        EXPECT_EQ(std::memcmp(got.Normals(), expected.Normals(), bytes), 0) << b;
    }
}

// One body big enough for both threads, split inside it, gets the corners
// its faces get one by one.
TEST(CBrepObj, OneBigBodyGetsTheCornersOfItsFacesAlone) {
    std::vector<test::FaceSpec> faces;
    // Nine faces of 2 * 80^2 = 12800 triangles make 115200; their normal modes cycle through 0, 1
    // and 2.
    for (int f = 0; f < 9; ++f) faces.push_back(Grid(80, static_cast<uint8_t>(f % 3), f));
    const auto load = [](LoadedScene& s, const std::vector<test::FaceSpec>& chosen) {
        NodeRecord r = MakeRecord(1, kKindBrep);
        r.faceCount = static_cast<int32_t>(chosen.size());
        // Every load, whole or per face, is mirrored in z, so the mirroring cannot account for any
        // difference.
        test::SetFileScale(r, 1, 1, -1);
        SceneWriter w;
        w.corner1 = {100, 100, 10};
        w.item(r, test::BrepData(chosen));
        return s.load(w.bytes());
    };
    LoadedScene whole;
    ASSERT_TRUE(load(whole, faces));
    const CBrepObj& body = OnlyBody(whole);
    ASSERT_GT(body.TriangleCount(), 100000);
    // The offset in corners into the whole body; each face's corners must follow those of the
    // faces before it, in file order.
    std::size_t corner = 0;
    for (const test::FaceSpec& face : faces) {
        LoadedScene alone;
        ASSERT_TRUE(load(alone, {face}));
        const CBrepObj& part = OnlyBody(alone);
        const std::size_t bytes = 3 * sizeof(Point3f) * static_cast<std::size_t>(part.TriangleCount());
        EXPECT_EQ(std::memcmp(body.Vertices() + corner, part.Vertices(), bytes), 0) << corner;
        EXPECT_EQ(std::memcmp(body.Normals() + corner, part.Normals(), bytes), 0) << corner;
        corner += 3 * static_cast<std::size_t>(part.TriangleCount());
    }
    // After the last face the offset equals the body's total corner count, so the whole body holds
    // no extra corners.
    EXPECT_EQ(corner, 3 * static_cast<std::size_t>(body.TriangleCount()));
}

}  // namespace
}  // namespace q8
