// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "LoadedScene.h"
#include "materials/CBrepObjBinding.h"
#include "scene/CBrepObj.h"
#include "scene/CZovNode.h"

namespace q8 {
namespace {

using test::LoadedScene;
using test::MakeRecord;
using test::SceneWriter;

NodeRecord Hidden(NodeRecord r) {
    r.flags |= kFlagHidden;
    return r;
}

NodeRecord Box(int id, int material = 0) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    r.material = material;
    return r;
}

// root
//   group 10 (hidden)            top-level
//     point 11 (visible in file)
//     group 20 (visible)
//       box 21
//   group 30
//     box 31 (hidden in file)    its top-level group is visible
//     line 32 (id 11 again)
//   text 40 (hidden in file)     directly under the root
class NodeTreeTest : public ::testing::Test {
  protected:
    LoadedScene s;
    void SetUp() override {
        SceneWriter w;
        const auto box = test::BrepData({test::BoxFace({0, 0, 0}, {1, 2, 3})});
        NodeRecord box31 = Hidden(Box(31));
        test::SetFileTranslation(box31, {10, 0, 0});
        w.item(Hidden(MakeRecord(10, kKindGroup)))
            .item(MakeRecord(11, kKindPoint), test::PointData(0, {}))
            .group(20)
            .item(Box(21), box)
            .closeGroup()
            .closeGroup()
            .group(30)
            .item(box31, box)
            .item(MakeRecord(11, kKindLine), test::LineData(0, 0, {}, {}))
            .closeGroup()
            .item(Hidden(MakeRecord(40, kKindText)), test::TextData(1, 1, "t"));
        w.corner1 = {1, 0, 0};
        ASSERT_TRUE(s.load(w.bytes()));
    }
    bool hidden(int id) {
        NodeRecord r;
        EXPECT_EQ(s.root().FindRecord(id, r), kFound) << id;
        return r.hidden();
    }
};

TEST_F(NodeTreeTest, ObjectsTakeTheHiddenBitOfTheirTopLevelGroup) {
    EXPECT_TRUE(hidden(11));   // under the hidden top-level group
    EXPECT_TRUE(hidden(21));   // two levels below it
    EXPECT_FALSE(hidden(31));  // its own bit is replaced by the visible group's
    EXPECT_TRUE(hidden(40));   // directly under the root: keeps its own
}

TEST_F(NodeTreeTest, FindRecordSearchesDepthFirstInFileOrder) {
    NodeRecord r;
    r.id = 999;
    EXPECT_EQ(s.root().FindRecord(-1, r), kNotFound);  // the root never matches
    EXPECT_EQ(s.root().FindRecord(20, r), kFound);     // a group: found, nothing handed out
    EXPECT_EQ(r.id, 999);
    EXPECT_EQ(s.root().FindRecord(11, r), kFound);  // the point under group 10 comes first
    EXPECT_EQ(r.kind, kKindPoint);
    EXPECT_EQ(s.root().FindRecord(12345, r), kNotFound);
}

TEST_F(NodeTreeTest, TopGroupRecordReachesTheAncestorBelowTheRoot) {
    const CZovNode& g10 = *s.child(0).group;
    const CZovNode& g20 = *g10.Children()[1].group;
    NodeRecord r;
    const_cast<CZovNode&>(g20).TopGroupRecord(r);
    EXPECT_EQ(r.id, 10);
    g10.TopGroupRecord(r);
    EXPECT_EQ(r.id, 10);

    NodeRecord changed = MakeRecord(77, kKindGroup);
    const_cast<CZovNode&>(g20).SetTopGroupRecord(changed);
    EXPECT_EQ(g10.Record().id, 77);
    s.root().SetTopGroupRecord(changed);  // the root overwrites its own record
    EXPECT_EQ(s.root().Record().id, 77);
}

TEST_F(NodeTreeTest, ReplaceRecordOverwritesTheFirstMatch) {
    NodeRecord r = MakeRecord(11, kKindPoint);
    r.colour = 0x123456;
    EXPECT_EQ(s.root().ReplaceRecord(-1, r), kNotFound);
    EXPECT_EQ(s.root().ReplaceRecord(11, r), kFound);
    const auto& g10 = *s.child(0).group;
    EXPECT_EQ(g10.Children()[0].object->Record().colour, 0x123456);
    EXPECT_NE(s.child(1).group->Children()[1].object->Record().colour, 0x123456);

    NodeRecord g = MakeRecord(20, kKindGroup);
    g.colour = 0x654321;
    EXPECT_EQ(s.root().ReplaceRecord(20, g), kFound);
    EXPECT_EQ(g10.Children()[1].group->Record().colour, 0x654321);
}

TEST_F(NodeTreeTest, BindingWithoutALibrary) {
    EXPECT_TRUE(BindMaterials(s.root()));  // no body wants a material
    NodeRecord r = Box(21, 4);
    EXPECT_EQ(s.root().ReplaceRecord(21, r), kFound);
    EXPECT_FALSE(BindMaterials(s.root()));          // it cannot be bound
    EXPECT_TRUE(BindMaterials(*s.child(1).group));  // another branch is unaffected
    NodeRecord back;
    s.root().FindRecord(21, back);
    EXPECT_EQ(back.material, 4);  // the record keeps its number
}

TEST_F(NodeTreeTest, ShowAllClearsObjectsButNotGroups) {
    s.root().ShowAll();
    EXPECT_FALSE(hidden(11));
    EXPECT_FALSE(hidden(21));
    EXPECT_FALSE(hidden(40));
    EXPECT_TRUE(s.child(0).group->Record().hidden());
}

TEST_F(NodeTreeTest, BodyMeshAndBox) {
    int count = 0;
    NodeRecord r;
    const Point3f *v = nullptr, *n = nullptr;
    const float* t = nullptr;
    EXPECT_EQ(s.root().FindBodyMesh(11, count, r, v, n, t), 0);  // a point, not a body
    ASSERT_EQ(s.root().FindBodyMesh(31, count, r, v, n, t), 1);
    EXPECT_EQ(count, 12);
    EXPECT_EQ(r.id, 31);
    EXPECT_NE(v, nullptr);

    Point3d lo, hi;
    EXPECT_EQ(s.root().FindBodyBox(40, lo, hi), 0);
    ASSERT_EQ(s.root().FindBodyBox(31, lo, hi), 1);
    EXPECT_DOUBLE_EQ(lo.x, 10);  // moved by the body's transform
    EXPECT_DOUBLE_EQ(hi.x, 11);
    EXPECT_DOUBLE_EQ(hi.y, 2);
    EXPECT_DOUBLE_EQ(hi.z, 3);
}

TEST(NodeTree, EmptyBodyBoxKeepsTheStartValues) {
    SceneWriter w;
    NodeRecord empty = MakeRecord(1, kKindBrep);
    w.item(empty);
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    Point3d lo, hi;
    ASSERT_EQ(s.root().FindBodyBox(1, lo, hi), 1);
    EXPECT_EQ(lo.x, 1.0e15);
    EXPECT_EQ(hi.z, -1.0e15);
}

}  // namespace
}  // namespace q8
