// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "LoadedScene.h"
#include "scene/CBrepObj.h"
#include "scene/SceneObjects.h"
#include "scene/SceneReader.h"

namespace q8 {
namespace {

using test::Bytes;
using test::LoadedScene;
using test::MakeRecord;
using test::SceneWriter;

TEST(SceneReader, FixedBlocksAreHeldAndConverted) {
    SceneWriter w;
    // The signature is 11 bytes with a zero after "Q8ORVI"; the bytes after that zero are not
    // compared.
    w.signature = std::string("Q8ORVI\0junk", 11);  // only the text up to the zero counts
    w.corner0 = {1, 2, 3};
    // The diagonal from (1, 2, 3) to (4, 6, 15) is (3, 4, 12), length 13, which becomes the scale.
    w.corner1 = {4, 6, 15};  // diagonal 13
    // Eye (13, 26, 39) / 13 gives (1, 2, 3), and target x -13 gives -1.
    w.eye = {13, 26, 39};
    w.target = {-13, 0, 13};
    w.up = {0, 0, 1};
    w.lamps = {{.position = {13, 0, 0}, .target = {0, 13, 0}}};
    // Each ambient byte is divided by 255: 51 / 255 gives 0.2; the fourth component is 0.
    w.ambient = {255, 0, 51};
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));

    const SceneExtents& e = s.doc.extents;
    EXPECT_DOUBLE_EQ(e.scale(), 13.0);
    EXPECT_EQ(e.loaded(), 1);
    EXPECT_DOUBLE_EQ(e.eye().x, 1);
    EXPECT_DOUBLE_EQ(e.eye().z, 3);
    EXPECT_DOUBLE_EQ(e.target().x, -1);
    EXPECT_DOUBLE_EQ(e.up().z, 1);        // the up direction is not a length
    EXPECT_DOUBLE_EQ(e.corner(1).z, 15);  // the box stays in file units
    EXPECT_EQ(s.doc.lamps[0].Position()[0], 1.f);
    EXPECT_EQ(s.doc.lamps[0].Target()[1], 1.f);
    EXPECT_EQ(s.doc.ambient, (Vec4f{1.f, 0.f, 0.2f, 0.f}));

    // Bytes the viewer does not interpret survive byte for byte.
    const Bytes header = w.headerBlock();
    EXPECT_TRUE(std::equal(header.begin(), header.end(), s.doc.header.bytes.begin()));
    const Bytes ext = w.extentsBlock();
    // Only the extents ranges 60 to 80, 88 to 96 and 188 to the end are compared raw; the
    // remaining ranges hold values the reader converts.
    EXPECT_TRUE(std::equal(ext.begin() + 60, ext.begin() + 80, e.bytes.begin() + 60));
    EXPECT_TRUE(std::equal(ext.begin() + 88, ext.begin() + 96, e.bytes.begin() + 88));
    EXPECT_TRUE(std::equal(ext.begin() + 188, ext.end(), e.bytes.begin() + 188));
    const Bytes options = w.optionsBlock();
    EXPECT_TRUE(std::equal(options.begin(), options.end(), s.doc.options.bytes.begin()));
    // The writer fills the view settings with bytes equal to their index, so any shift or lost
    // byte shows up.
    for (std::size_t i = 0; i < 288; ++i) ASSERT_EQ(s.doc.viewSettings.bytes[i], static_cast<uint8_t>(i));
}

TEST(SceneReader, SignatureMustBeExact) {
    // A signature that is shorter, longer, lower case or empty is refused with BadSignature.
    for (const char* signature : {"Q8ORV", "Q8ORVIX", "q8orvi", ""}) {
        SceneWriter w;
        w.signature = signature;
        LoadedScene s;
        EXPECT_FALSE(s.load(w.bytes())) << signature;
        EXPECT_EQ(s.doc.loadError, SceneLoadError::BadSignature) << signature;
    }
}

TEST(SceneReader, EmptySceneWithoutLampsAndTailNames) {
    SceneWriter w;
    // The high byte in the name is kept as it is; the name is not re-encoded.
    w.libraryName = "lib\xEC.iml";
    w.pictureName = "sky.jpg";
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    EXPECT_EQ(s.doc.options.lampCount(), 0);
    EXPECT_EQ(s.doc.materialLibraryName, "lib\xEC.iml");
    EXPECT_EQ(s.doc.backgroundPictureName, "sky.jpg");
    EXPECT_TRUE(s.root().Children().empty());
    // The root is not a file record; it carries id -1.
    EXPECT_EQ(s.root().Record().id, -1);
}

TEST(SceneReader, ObjectKindsReadTheirDataAndConvertIt) {
    SceneWriter w;
    // The scale is 2: the point's y of 4 reads as 2, and the line's end z of 2 reads as 1.
    w.corner1 = {2, 0, 0};  // scale 2
    NodeRecord arcRecord = MakeRecord(3, kKindArc);
    test::SetFileTranslation(arcRecord, {4, 6, 8});
    w.item(MakeRecord(1, kKindPoint), test::PointData(79, {2, 4, 6}))
        .item(MakeRecord(2, kKindLine), test::LineData(3, 255, {0, 0, 0}, {2, 2, 2}))
        .item(arcRecord, test::ArcData(0, 0, 4, {0, 0, 1}, {}, std::numbers::pi / 2, std::numbers::pi))
        .item(MakeRecord(4, kKindCircle), test::CircleData(1, 15, 6, {0, 1, 0}, {2, 2, 2}))
        .item(MakeRecord(5, kKindText), test::TextData(1, 3, "\xCF\xF0\xE8"))
        .item(MakeRecord(6, kKindText), test::TextData(0, 0, ""))
        .item(MakeRecord(7, kKindSpline), test::IntData(42));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    ASSERT_EQ(s.root().Children().size(), 7u);

    const auto& point = static_cast<const CPointObj&>(*s.child(0).object);
    // Point size code 79 maps to 10, and line width code 255 maps to 10, as in the table test
    // below.
    EXPECT_EQ(point.PointSize(), 10);
    EXPECT_DOUBLE_EQ(point.Point().y, 2);
    const auto& line = static_cast<const CLineObj&>(*s.child(1).object);
    EXPECT_EQ(line.Width(), 10);
    EXPECT_EQ(line.Style(), 3);
    EXPECT_DOUBLE_EQ(line.End().z, 1);
    const auto& arc = static_cast<const CArcObj&>(*s.child(2).object);
    // The arc's radius 4 halves to 2.
    EXPECT_DOUBLE_EQ(arc.Radius(), 2);
    EXPECT_NEAR(arc.StartDegrees(), 0.0, 1e-12);
    EXPECT_NEAR(arc.SweepDegrees(), 180.0, 1e-12);
    // The file translation (4, 6, 8) is halved to (2, 3, 4) and stored at 12 to 14, leaving index
    // 3 zero.
    EXPECT_DOUBLE_EQ(arc.Record().transform[12], 2);  // translation moved to 12..14 and scaled
    EXPECT_DOUBLE_EQ(arc.Record().transform[14], 4);
    EXPECT_DOUBLE_EQ(arc.Record().transform[3], 0);
    const auto& circle = static_cast<const CCircleObj&>(*s.child(3).object);
    // Width code 15 falls in 10 to 19, giving 2; the radius 6 halves to 3 and the text height 3
    // halves to 1.5.
    EXPECT_EQ(circle.Width(), 2);
    EXPECT_DOUBLE_EQ(circle.Radius(), 3);
    const auto& text = static_cast<const CTextObj&>(*s.child(4).object);
    // The text bytes are kept unchanged.
    EXPECT_EQ(text.Text(), "\xCF\xF0\xE8");
    EXPECT_DOUBLE_EQ(text.Height(), 1.5);
    EXPECT_EQ(static_cast<const CTextObj&>(*s.child(5).object).TextKind(), 0);
    EXPECT_EQ(static_cast<const CSplineObj&>(*s.child(6).object).Value(), 42);
    // All seven records are counted, and the last id noted is that of the spline.
    EXPECT_EQ(s.doc.objectCount, 7);
    EXPECT_EQ(s.doc.lastRecordId, 7);
}

TEST(SceneReader, WidthSizeAndStippleTables) {
    struct Case {
        uint8_t code;
        int width, size;
    };
    // The cases fit width = code / 10 + 1 and size = width + 2, both capped at 10: code 69 gives 7
    // and 9, and code 80 gives 9 and 10.
    for (const Case c : {Case{0, 1, 3}, Case{9, 1, 3}, Case{10, 2, 4}, Case{69, 7, 9}, Case{79, 8, 10},
                         Case{80, 9, 10}, Case{90, 10, 10}, Case{255, 10, 10}}) {
        EXPECT_EQ(LineWidthFromCode(c.code), c.width) << int(c.code);
        EXPECT_EQ(PointSizeFromCode(c.code), c.size) << int(c.code);
    }
    EXPECT_EQ(LineStipplePattern(0), 0);
    EXPECT_EQ(LineStipplePattern(1), 0x6DB6);
    EXPECT_EQ(LineStipplePattern(7), 0x7F9F);
    // Style 8 falls outside the patterns for 1 to 7 and gives 0, the same as style 0.
    EXPECT_EQ(LineStipplePattern(8), 0);
}

TEST(SceneReader, GroupsNestAndTagTwoRunsReadRecordsWithoutTags) {
    SceneWriter w;
    w.group(10)
        .item(MakeRecord(11, kKindSpline), test::IntData(0), 2, 2)
        .untaggedItem(MakeRecord(12, kKindFrame), test::IntData(0), 12)  // 12 here is a trailer, not a close
        .group(20)
        .item(MakeRecord(21, kKindInsert), test::IntData(0))
        .closeGroup()
        .closeGroup()
        .item(MakeRecord(30, kKindDimension), test::IntData(0));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    ASSERT_EQ(s.root().Children().size(), 2u);
    const CZovNode& g10 = *s.child(0).group;
    // Group 10 holds spline 11, the untagged frame 12 and group 20, in file order.
    ASSERT_EQ(g10.Children().size(), 3u);
    EXPECT_EQ(g10.Children()[1].object->Record().id, 12);
    EXPECT_EQ(g10.Children()[2].group->Children()[0].object->Record().id, 21);
    // A nested group keeps a pointer to the group that contains it.
    EXPECT_EQ(g10.Children()[2].group->Parent(), &g10);
    EXPECT_EQ(s.child(1).object->Record().id, 30);
    // Groups are counted as objects too: 10, 11, 12, 20, 21 and 30 make 6.
    EXPECT_EQ(s.doc.objectCount, 6);
}

TEST(SceneReader, KindsWithoutItemDataAreCountedButCreateNothing) {
    SceneWriter w;
    // These kinds carry no item data; each is counted but adds no child, so only the spline
    // appears.
    for (int kind : {8, 9, 13, 15, 200, -1}) w.item(MakeRecord(100 + kind, kind));
    w.item(MakeRecord(1, kKindSpline), test::IntData(5));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    ASSERT_EQ(s.root().Children().size(), 1u);
    EXPECT_EQ(s.doc.objectCount, 7);
}

// Each case breaks one thing; the load must refuse the file for that reason
// and name the last record read.
TEST(SceneReader, MalformedFilesAreRefused) {
    NodeRecord body = MakeRecord(7, kKindBrep);
    body.faceCount = 1;
    // A spline with id 5 is written first: a body that fails leaves the id of the record before
    // it, which the cases expect as their last id.
    const auto withBody = [&](test::FaceSpec face, NodeRecord record) {
        SceneWriter w;
        w.item(MakeRecord(5, kKindSpline), test::IntData(0));
        w.item(record, test::BrepData({face}));
        return w;
    };
    const test::FaceSpec box = test::BoxFace({0, 0, 0}, {1, 1, 1});
    struct Case {
        const char* what;
        SceneWriter writer;
        int lastId;
        SceneLoadError reason;
    };
    std::vector<Case> cases;
    {
        auto f = box;
        // The start byte of a face must be 1 and its end byte 11, as the case names say.
        f.start = 2;
        cases.push_back({"face start not 1", withBody(f, body), 5, SceneLoadError::MalformedBody});
    }
    {
        auto f = box;
        f.end = 12;
        cases.push_back({"face end not 11", withBody(f, body), 5, SceneLoadError::MalformedBody});
    }
    {
        auto f = box;
        // The box face's indices must stay within its own vertices; 8 is one past them.
        f.triangles[3][1] = 8;
        cases.push_back(
            {"index past the face's vertices", withBody(f, body), 5, SceneLoadError::MalformedBody});
    }
    {
        auto f = box;
        f.triangles[0][0] = -1;
        cases.push_back({"negative index", withBody(f, body), 5, SceneLoadError::MalformedBody});
    }
    {
        NodeRecord two = body;
        two.faceCount = 2;
        // The record promises two faces, but the data holds one.
        cases.push_back({"face count beyond the data", withBody(box, two), 5, SceneLoadError::MalformedBody});
    }
    {
        NodeRecord empty = body;
        empty.bodyType = kBodyNoTriangles;
        SceneWriter w;
        // A type-1 body gets the right start byte but 10 in place of the end marker; with no
        // record before it, the last id stays 0.
        w.item(empty, Bytes{1, 10});
        cases.push_back({"type-1 body without its end marker", w, 0, SceneLoadError::MalformedBody});
    }
    // A huge count and a negative count are each tried, first as the vertex count and then as the
    // triangle count.
    for (int32_t count : {1 << 30, -5}) {
        SceneWriter w;
        test::ByteWriter b;
        b.put(uint8_t{1}).put(uint8_t{2}).put(uint8_t{0}).put(count).put(int32_t{1});
        w.item(body, b.bytes());
        cases.push_back({"vertex count beyond the file", w, 0, SceneLoadError::MalformedBody});
        SceneWriter w2;
        test::ByteWriter b2;
        b2.put(uint8_t{1}).put(uint8_t{2}).put(uint8_t{0}).put(int32_t{3}).put(count);
        w2.item(body, b2.bytes());
        cases.push_back({"triangle count beyond the file", w2, 0, SceneLoadError::MalformedBody});
    }
    for (int32_t length : {1000, -1}) {
        SceneWriter w;
        test::ByteWriter b;
        // The text record is made by hand so that its length field can claim 1000 bytes, or -1,
        // where only three follow.
        b.put(int32_t{1}).zeros(60).put(1.0).put(length).raw(std::string("abc"));
        w.item(MakeRecord(3, kKindSpline), test::IntData(0)).item(MakeRecord(4, kKindText), b.bytes());
        // Unlike a failed body, a failed text leaves its own id, 4, as the last id.
        cases.push_back({"text length beyond the file", w, 4, SceneLoadError::ShortItemData});
    }
    {
        SceneWriter w;
        // Seven lamps is one past the limit of 6.
        w.lamps.resize(7);
        cases.push_back({"lamp count above 6", w, 0, SceneLoadError::TooManyLamps});
    }
    {
        SceneWriter w;
        // 624 bytes is one past the 623 a library name may have.
        w.libraryName = std::string(624, 'a');
        cases.push_back({"library name above 623 bytes", w, 0, SceneLoadError::BadTailName});
        SceneWriter w2;
        w2.pictureLengthOverride = -2;
        cases.push_back({"negative picture name length", w2, 0, SceneLoadError::BadTailName});
        SceneWriter w3;
        w3.pictureName = "x.jpg";
        // The length says 6, but the name has only 5 bytes.
        w3.pictureLengthOverride = 6;
        cases.push_back({"picture name cut short", w3, 0, SceneLoadError::BadTailName});
    }
    {
        SceneWriter w;
        w.item(MakeRecord(1, kKindSpline), test::IntData(0)).closeGroup();
        cases.push_back({"close group at root", w, 1, SceneLoadError::CloseAtRoot});
        SceneWriter w2;
        // Tag 4 is not a known tag; tag 1 below starts a record that the file then cuts off.
        w2.item(MakeRecord(2, kKindSpline), test::IntData(0)).tag(4);
        cases.push_back({"unknown tag", w2, 2, SceneLoadError::UnknownTag});
        SceneWriter w3;
        w3.item(MakeRecord(6, kKindSpline), test::IntData(0)).tag(1);
        cases.push_back({"record cut short", w3, 6, SceneLoadError::ShortStream});
    }
    {
        SceneWriter w;
        // One group past the limit: groups 1 to kMaxGroupDepth are read, so the deepest id noted
        // is kMaxGroupDepth.
        for (int i = 0; i <= kMaxGroupDepth; ++i) w.group(i + 1);
        cases.push_back({"groups nested too deep", w, kMaxGroupDepth, SceneLoadError::TooDeep});
    }
    // Each case loads into a fresh scene, so no error or id can carry over from the case before.
    for (const Case& c : cases) {
        LoadedScene s;
        EXPECT_FALSE(s.load(c.writer.bytes())) << c.what;
        EXPECT_EQ(s.doc.lastRecordId, c.lastId) << c.what;
        EXPECT_EQ(s.doc.loadError, c.reason) << c.what;
    }
}

// An object whose data the file cuts short is the record the error names:
// it was counted and its id noted before its data was read.
TEST(SceneReader, ItemDataCutShortNamesTheRecordBeingRead) {
    struct Case {
        int kind;
        test::Bytes data;
    };
    const Case cases[] = {
        {kKindPoint, test::PointData(1, {1, 2, 3})},
        {kKindLine, test::LineData(0, 0, {}, {1, 1, 1})},
        {kKindArc, test::ArcData(0, 0, 1, {0, 0, 1}, {}, 0, 1)},
        {kKindCircle, test::CircleData(0, 0, 1, {0, 0, 1}, {})},
        {kKindText, test::TextData(1, 1, "text")},
        {kKindSpline, test::IntData(3)},
    };
    for (const Case& c : cases) {
        // Each object is cut with no data kept, and again with all but its last byte kept.
        for (const std::size_t keep : {std::size_t{0}, c.data.size() - 1}) {
            SceneWriter w;
            w.item(MakeRecord(5, kKindSpline), test::IntData(0)).cutItem(MakeRecord(9, c.kind), c.data, keep);
            LoadedScene s;
            EXPECT_FALSE(s.load(w.bytes(false))) << "kind " << c.kind << " keeping " << keep;
            EXPECT_EQ(s.doc.lastRecordId, 9) << "kind " << c.kind << " keeping " << keep;
            // Both the spline and the cut object are counted, since the count is taken before the
            // data is read.
            EXPECT_EQ(s.doc.objectCount, 2) << "kind " << c.kind << " keeping " << keep;
            EXPECT_EQ(s.doc.loadError, SceneLoadError::ShortItemData) << "kind " << c.kind;
        }
    }
}

// A negative lamp count reads no lamps: the tail lengths follow the options.
TEST(SceneReader, NegativeLampCountReadsNoLamps) {
    SceneWriter w;
    // With a count of -3, no lamps are read, and the library name is read straight after the
    // options.
    w.lampCountOverride = -3;
    w.libraryName = "lib.iml";
    w.item(MakeRecord(1, kKindSpline), test::IntData(4));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    EXPECT_EQ(s.doc.materialLibraryName, "lib.iml");
    EXPECT_EQ(s.doc.objectCount, 1);
    EXPECT_EQ(s.doc.options.lampCount(), -3);  // the block is carried as it was
    EXPECT_EQ(s.doc.loadError, SceneLoadError::None);
}

TEST(SceneReader, GroupsNestedToTheLimitLoad) {
    SceneWriter w;
    // Exactly kMaxGroupDepth nested groups are accepted, one fewer than the refused case above.
    for (int i = 0; i < kMaxGroupDepth; ++i) w.group(i + 1);
    // A negative id other than the root's -1 can still be found.
    w.item(MakeRecord(-7, kKindSpline), test::IntData(0));
    for (int i = 0; i < kMaxGroupDepth; ++i) w.closeGroup();
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    NodeRecord found;
    EXPECT_EQ(s.root().FindRecord(-7, found), kFound);
}

TEST(SceneReader, CoincidingCornersKeepFileUnits) {
    SceneWriter w;
    // Coinciding corners give a diagonal of 0; the scale falls back to 1, so all values stay in
    // file units.
    w.corner0 = w.corner1 = {5, 5, 5};
    w.eye = {1, 2, 3};
    w.item(MakeRecord(1, kKindPoint), test::PointData(0, {7, 8, 9}));
    LoadedScene s;
    ASSERT_TRUE(s.load(w.bytes()));
    EXPECT_EQ(s.doc.scale(), 1.0);
    EXPECT_EQ(s.doc.extents.eye().z, 3.0);
    EXPECT_EQ(static_cast<const CPointObj&>(*s.child(0).object).Point().x, 7.0);
}

// Every proper prefix of a scene that uses every kind is refused cleanly.
TEST(SceneReader, EveryTruncationIsRefused) {
    SceneWriter w;
    // Two lamps, a group, a text, a body with normal modes 0 and 1, and an arc put every block
    // kind into the stream being cut.
    w.lamps = {{}, {.cutoff = 30}};
    w.libraryName = "lib.iml";
    w.pictureName = "p.jpg";
    NodeRecord body = MakeRecord(4, kKindBrep);
    body.faceCount = 2;
    w.group(1)
        .item(MakeRecord(2, kKindPoint), test::PointData(1, {1, 1, 1}))
        .item(MakeRecord(3, kKindText), test::TextData(1, 1, "text"))
        .item(body, test::BrepData(
                        {test::BoxFace({0, 0, 0}, {1, 1, 1}, 0), test::BoxFace({0, 0, 0}, {1, 1, 1}, 1)}))
        .closeGroup()
        .item(MakeRecord(5, kKindArc), test::ArcData(0, 0, 1, {}, {}, 0, 1));
    const Bytes full = w.bytes();
    {
        LoadedScene s;
        ASSERT_TRUE(s.load(full));
    }
    // Each prefix from 0 to one byte short of the full file must fail.
    for (std::size_t n = 0; n < full.size(); ++n) {
        LoadedScene s;
        const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_FALSE(s.load(prefix)) << "prefix of " << n << " bytes";
        // A failed load leaves no triangles in the tree.
        EXPECT_EQ(s.root().TotalTriangles(), 0) << "prefix of " << n << " bytes";
    }
}

// Deterministic byte corruption: whatever the bytes say, loading ends with an
// answer and the sanitizers see no fault.
TEST(SceneReader, CorruptedBytesNeverCrash) {
    SceneWriter w;
    w.lamps = {{}};
    NodeRecord body = MakeRecord(4, kKindBrep);
    body.faceCount = 1;
    w.group(1)
        .item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1}, 0)}))
        .item(MakeRecord(3, kKindText), test::TextData(1, 1, "text"))
        .closeGroup();
    const Bytes full = w.bytes();
    // A linear congruential generator with a fixed seed gives the same corruptions on every run.
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = full;
        // Each round changes 1 to 4 bytes; the position comes from one draw and the new value from
        // the top byte of another.
        const int flips = 1 + static_cast<int>(next() % 4);
        for (int i = 0; i < flips; ++i) bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 24);
        LoadedScene s;
        // The result is not checked: the load must only return without fault.
        s.load(bytes);
    }
}

}  // namespace
}  // namespace q8
