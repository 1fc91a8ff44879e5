// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "LibraryWriter.h"
#include "LoadedScene.h"
#include "RecordingPlatform.h"
#include "materials/CBrepObjBinding.h"
#include "scene/CBrepObj.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;
using test::MakeRecord;
using test::MaterialSpec;

// Texture coordinates exist only while a material with a picture is bound:
// made at binding (in file units), remade when the record changes, dropped
// when the library goes.
class BodyTexCoords : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("q8-texcoords-" + std::to_string(::getpid()));
    std::string library;
    test::RecordingPlatform platform;
    test::LoadedScene s;

    void SetUp() override {
        fs::create_directories(dir);
        test::LibraryWriter lib;
        lib.pictures = {test::PictureSpec(test::SolidJpeg(8, 8, {10, 20, 30}))};
        lib.materials = {MaterialSpec{}, MaterialSpec{.picture = 1}};  // 1 plain, 2 with a picture
        lib.save((dir / "lib").string());
        library = (dir / "lib.iml").string();
        test::SceneWriter w;
        w.corner1 = {4, 0, 0};  // scale 4
        for (int id : {1, 2, 3}) {
            NodeRecord r = MakeRecord(id, kKindBrep);
            r.faceCount = 1;
            r.material = id == 3 ? 0 : id;
            w.item(r, test::BrepData({test::BoxFace({0, 0, 0}, {4, 8, 12})}));
        }
        ASSERT_TRUE(s.load(w.bytes()));
    }
    void TearDown() override { fs::remove_all(dir); }

    // Bodies 1, 2 and 3 are the root's first three children.
    const CBrepObj& body(int id) { return static_cast<const CBrepObj&>(*s.child(id - 1).object); }
    void replace(const NodeRecord& r) {
        s.root().ReplaceRecord(r.id, r);
        RebindBranchOf(s.root(), r.id);
    }
    float largest(int id) {
        const CBrepObj& b = body(id);
        return *std::max_element(b.TexCoords(), b.TexCoords() + 6 * b.TriangleCount());
    }
};

TEST_F(BodyTexCoords, MadeForPicturesAtBindingAndDroppedWithTheLibrary) {
    for (int id : {1, 2, 3}) EXPECT_EQ(body(id).TexCoords(), nullptr) << "before binding, body " << id;
    ASSERT_EQ(s.doc.AttachLibrary(library, platform, s.drawer, false), 1);
    EXPECT_EQ(body(1).TexCoords(), nullptr);  // a material without a picture
    EXPECT_EQ(body(3).TexCoords(), nullptr);  // no material
    ASSERT_NE(body(2).TexCoords(), nullptr);
    EXPECT_EQ(largest(2), 12.f);  // planar, in file units: the scale is multiplied back

    // A changed record takes effect: another mapping, then a plain material.
    NodeRecord r = body(2).Record();
    r.flags = kFlagSphericalMapping;
    replace(r);
    ASSERT_NE(body(2).TexCoords(), nullptr);
    EXPECT_NE(largest(2), 12.f);
    r.material = 1;
    replace(r);
    EXPECT_EQ(body(2).TexCoords(), nullptr);
    r.material = 2;
    replace(r);
    ASSERT_NE(body(2).TexCoords(), nullptr);

    s.doc.DetachLibrary(s.drawer);
    EXPECT_EQ(body(2).TexCoords(), nullptr);
}

}  // namespace
}  // namespace q8
