// SPDX-License-Identifier: MIT
// Bodies drawn with library materials and textures, and the background
// picture, through the EGL context.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlScene.h"
#include "LibraryWriter.h"
#include "materials/COrviMaterial.h"
#include "render/FitTextureSize.h"
#include "scene/CBrepObj.h"

namespace q8 {
namespace {

using test::GlScene;
using test::LibraryWriter;
using test::MakeRecord;
using test::MaterialSpec;
using test::Near;
using test::PictureSpec;
using test::Rgb;
using test::SceneWriter;

// The stage background 0x00302010 read from its low byte up: red 0x10, green 0x20, blue 0x30.
const Rgb kBackground{0x10, 0x20, 0x30};

SceneWriter Stage() {
    return test::FacingStage(0x00302010);
}

// An own colour of 0x000000FF shows as red; under the global ambient of 0.2 alone that gives 0.2 ×
// 255 = 51, the {51, 0, 0} expected below.
NodeRecord Body(int id, int material, int flags = 0) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    r.colour = 0x000000FF;  // own colour: red
    r.material = material;
    r.flags = flags;
    return r;
}

test::Bytes Panel() {
    return test::BrepData({test::BoxFace({-0.5, 0, -0.5}, {0.5, 0.1, 0.5})});
}

class GlMaterialTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8-glmat-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Saves the library under dir/lib and returns the ".iml" path that AttachLibrary is given.
    std::string SaveLibrary(const LibraryWriter& lib) {
        const std::string base = (dir / "lib").string();
        lib.save(base);
        return base + ".iml";
    }
    // Every test expects AttachLibrary to report exactly one library attached.
    static void Attach(GlScene& s, const std::string& library) {
        ASSERT_EQ(s.doc.AttachLibrary(library, s.platform, *s.gl().Drawer(), true), 1);
    }
};

TEST_F(GlMaterialTest, LibraryMaterialValuesReplaceTheOwnColour) {
    LibraryWriter lib;
    lib.materials = {MaterialSpec{.ambient = {1.f, 0.5f, 0.f}, .emission = {0.f, 0.f, 0.2f}}};
    SceneWriter w = Stage();
    w.item(Body(1, 1), Panel());
    GlScene s(w);
    ASSERT_TRUE(s.created());
    Attach(s, SaveLibrary(lib));
    // With the material applied: red 0.2 × 1 × 255 = 51, green 0.2 × 0.5 × 255 = 25.5, rounded to
    // 26, and blue 0.2 × 255 = 51 from the emission.
    s.draw();
    // Global ambient 0.2 times the material's ambient, plus its emission.
    EXPECT_TRUE(Near(s.pixel(80, 60), {51, 26, 51}));

    // After detaching, the record keeps its material number but is drawn in its own colour again.
    s.doc.DetachLibrary(*s.gl().Drawer());
    NodeRecord r;
    int count = 0;
    const Point3f *v, *n;
    const float* t;
    // Only the record `r` is checked; count, v, n and t are required out-parameters.
    s.gl().Drawer()->Root().FindBodyMesh(1, count, r, v, n, t);
    EXPECT_EQ(r.material, 1);  // kept without a library
    s.draw();
    EXPECT_TRUE(Near(s.pixel(80, 60), {51, 0, 0}));  // its own colour again
}

TEST_F(GlMaterialTest, AMaterialNumberBeyondTheLibraryFallsBackToTheOwnColour) {
    LibraryWriter lib;
    // Two materials only, so the body's material 3 lies beyond the library.
    lib.materials = {MaterialSpec{}, MaterialSpec{}};
    SceneWriter w = Stage();
    w.item(Body(1, 3), Panel());
    GlScene s(w);
    ASSERT_TRUE(s.created());
    Attach(s, SaveLibrary(lib));
    ASSERT_EQ(s.platform.messages.size(), 1u);  // "WMat" is on in this test
    EXPECT_EQ(s.platform.messages[0], "Для сцены не хватает одного из материалов!");
    NodeRecord r;
    s.gl().Drawer()->Root().FindRecord(1, r);
    // The unknown material number is reset to 0 when the library is attached.
    EXPECT_EQ(r.material, 0);
    s.draw();
    EXPECT_TRUE(Near(s.pixel(80, 60), {51, 0, 0}));
}

TEST_F(GlMaterialTest, TexturesUnderEveryMappingAndNoneInOutlineMode) {
    LibraryWriter lib;
    lib.pictures = {PictureSpec(test::SolidJpeg(16, 16, {0, 200, 0}))};
    lib.materials = {MaterialSpec{.picture = 1}};
    const std::string library = SaveLibrary(lib);
    // No mapping flag, then each of the three mappings in turn, each with repeat; decal makes
    // every one show the picture's green.
    for (const int mapping :
         {0, int{kFlagPlanarMapping}, int{kFlagCylindricalMapping}, int{kFlagSphericalMapping}}) {
        SceneWriter w = Stage();
        NodeRecord r = Body(1, 1, mapping | kFlagRepeatTexture);
        r.textureCombine = 1;  // decal: the picture's colour as it is
        w.item(r, Panel());
        GlScene s(w);
        ASSERT_TRUE(s.created());
        Attach(s, library);
        s.draw();
        EXPECT_TRUE(Near(s.pixel(80, 60), {0, 200, 0}, 4)) << "mapping flags " << mapping;
    }
    SceneWriter w = Stage();
    w.renderFlags = 4;  // outlines: no texture, and the face inside shows the background
    w.item(Body(1, 1), Panel());
    GlScene s(w);
    ASSERT_TRUE(s.created());
    Attach(s, library);
    s.draw();
    // Pixel (86, 54) lies inside the face, and the tolerance of 0 demands the exact background.
    EXPECT_TRUE(Near(s.pixel(86, 54), kBackground, 0));
}

TEST_F(GlMaterialTest, ANewContextDrawsTheSamePictureWithTexturesAndText) {
    LibraryWriter lib;
    lib.pictures = {PictureSpec(test::SolidJpeg(16, 16, {0, 200, 0}))};
    lib.materials = {MaterialSpec{.picture = 1}};
    SceneWriter w = Stage();
    NodeRecord body = Body(1, 1, kFlagRepeatTexture);
    body.textureCombine = 1;  // decal: the picture's colour as it is
    // This panel reaches only to z = 0.1, which leaves room below it for the text.
    w.item(body, test::BrepData({test::BoxFace({-0.5, 0, -0.5}, {0.5, 0.1, 0.1})}));
    NodeRecord text = MakeRecord(2, kKindText);
    text.colour = 0x00FFFFFF;
    // Stood up facing the camera (its plane becomes x-z), below the panel.
    text.transform[5] = 0;
    text.transform[6] = -1;
    text.transform[9] = 1;
    text.transform[10] = 0;
    text.transform[11] = -1.6;  // lowered under the panel
    w.item(text, test::TextData(1, 0.6, "\xC6\xC6"));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    Attach(s, SaveLibrary(lib));
    s.draw();
    // A copy of the first frame, compared pixel for pixel after each new context.
    const RgbaImage first = s.image();
    ASSERT_TRUE(Near(s.pixel(80, 62), {0, 200, 0}, 4));  // the texture
    int glyphPixels = 0;
    // Rows 78 to 119 lie below the panel, where only the glyphs can differ from the background.
    for (int y = 78; y < 120; ++y)
        for (int x = 0; x < 160; ++x) glyphPixels += s.pixel(x, y) != kBackground;
    ASSERT_GT(glyphPixels, 20);  // the text

    // The textures and the font have to be made again under the new context for the frame to come
    // out identical.
    ASSERT_TRUE(s.recreateContext());
    s.draw();
    EXPECT_EQ(s.image().pixels, first.pixels);
    // And once more: what the second context made is released as well.
    ASSERT_TRUE(s.recreateContext());
    s.draw();
    EXPECT_EQ(s.image().pixels, first.pixels);
}

TEST_F(GlMaterialTest, TheMaterialsTransparencyChoosesThePass) {
    LibraryWriter lib;
    // The material's transparency of 0.5 applies even though the body's own transparency is 0, so
    // the body is drawn in the blended pass.
    lib.materials = {MaterialSpec{.ambient = {1.f, 1.f, 1.f}, .transparency = 0.5f}};
    SceneWriter w = Stage();
    w.item(Body(1, 1), Panel());  // its own transparency is 0
    GlScene s(w);
    ASSERT_TRUE(s.created());
    Attach(s, SaveLibrary(lib));
    s.draw();
    // White ambient 0.2 at half alpha over the background.
    EXPECT_TRUE(Near(s.pixel(80, 60), {(51 + 0x10) / 2, (51 + 0x20) / 2, (51 + 0x30) / 2}, 3));
}

TEST_F(GlMaterialTest, BackgroundPicturePlacedAndTiled) {
    for (const bool tiled : {false, true}) {
        SceneWriter w = Stage();
        // Render flag 2 tiles the picture.
        w.renderFlags = tiled ? 2 : 0;
        GlScene s(w);
        ASSERT_TRUE(s.created());
        const std::string picture = (dir / "sky.jpg").string();
        test::WriteFile(picture, test::SolidJpeg(20, 10, {250, 250, 0}));
        ASSERT_TRUE(s.doc.LoadBackgroundPicture(picture));
        // The 20 × 10 picture placed at (30, 20) covers x 30 to 49 and GL rows 20 to 29, so GL row
        // 25 is image row 119 - 25 = 94 in this 120-row frame.
        s.doc.options.setPictureOffset(30, 20);
        s.draw();
        // Rows count from the top in the image, from the bottom in GL.
        EXPECT_TRUE(Near(s.pixel(35, 119 - 25), {250, 250, 0}, 4)) << tiled;
        // (120, 10) lies outside the single placed copy, so only tiling covers it.
        EXPECT_EQ(s.pixel(120, 10) == kBackground, !tiled) << tiled;
    }
}

TEST_F(GlMaterialTest, PicturesAreFittedToTextureSizesUnderTheContext) {
    GlScene s(Stage());
    ASSERT_TRUE(s.created());
    RgbPicture picture;
    picture.width = 100;
    picture.height = 60;
    // The memory starts uninitialised, and the loop below writes every byte.
    picture.pixels = AllocateUninitialised<uint8_t>(picture.byteCount());
    for (std::size_t i = 0; i < picture.byteCount(); i += 3) {
        picture.pixels[i] = 10;
        picture.pixels[i + 1] = 100;
        picture.pixels[i + 2] = 200;
    }
    // 100 × 60 is fitted to 128 × 64, the next powers of two; the colour is uniform, so the centre
    // keeps it whatever the resampling does.
    FitTextureSize(picture);
    EXPECT_EQ(picture.width, 128);
    EXPECT_EQ(picture.height, 64);
    const uint8_t* centre = picture.pixel(64, 32);
    EXPECT_EQ(centre[0], 10);
    EXPECT_EQ(centre[1], 100);
    EXPECT_EQ(centre[2], 200);
}

}  // namespace
}  // namespace q8
