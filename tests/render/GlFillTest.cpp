// SPDX-License-Identifier: MIT
// Material fills and their undo, seen in the picture through the EGL context.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlScene.h"
#include "LibraryWriter.h"
#include "view/FillCommands.h"

namespace q8 {
namespace {

using test::GlScene;
using test::LibraryWriter;
using test::MaterialSpec;
using test::Near;
using test::Rgb;

class GlFillTest : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8-glfill-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

// Without lamps only the global ambient light (0.2) and the emission show:
// a panel filled with a material takes the material's look in the next
// frame, and the undo brings back the look it had.
TEST_F(GlFillTest, AMaterialFillDrawsWithTheNewMaterialAndItsUndoWithTheOld) {
    LibraryWriter lib;
    lib.pictures = {test::PictureSpec(test::SolidJpeg(16, 16, {0, 200, 0}))};
    lib.materials = {
        MaterialSpec{.ambient = {1.f, 0.5f, 0.f}, .emission = {0.f, 0.f, 0.2f}},  // 1: orange
        MaterialSpec{.ambient = {0.f, 0.f, 0.f}, .emission = {0.f, 0.8f, 0.f}},   // 2: green light
        MaterialSpec{
            .ambient = {0.f, 0.f, 0.f}, .emission = {0.f, 0.f, 1.f}, .transparency = 0.5f},  // 3: blue glass
        MaterialSpec{.picture = 1},  // 4: green picture
    };
    const std::string base = (dir / "lib").string();
    lib.save(base);

    const Rgb background{0x10, 0x20, 0x30};
    const Rgb ownRed{51, 0, 0}, orange{51, 26, 51};
    struct Case {
        int material;  // before the fill, 0 for the own colour
        int fill;
        Rgb before, filled;
    };
    const Case cases[] = {
        {0, 1, ownRed, orange},
        {1, 2, orange, {0, 204, 0}},
        // Half of the glass's blue over the background, not an opaque body.
        {0, 3, ownRed, {8, 16, 152}},
        {3, 1, {8, 16, 152}, orange},
        {0, 4, ownRed, {0, 200, 0}},
        {4, 2, {0, 200, 0}, {0, 204, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.material << " filled with " << c.fill);
        test::SceneWriter w = test::FacingStage(0x00302010);
        NodeRecord r = test::MakeRecord(1, kKindBrep);
        r.faceCount = 1;
        r.colour = 0x000000FF;
        r.material = c.material;
        r.textureCombine = 1;  // decal: the picture's colour as it is
        w.item(r, test::BrepData({test::BoxFace({-0.5, 0, -0.5}, {0.5, 0.1, 0.5})}));
        GlScene s(w);
        ASSERT_TRUE(s.created());
        CFeDrawer& drawer = *s.gl().Drawer();
        ASSERT_EQ(s.doc.AttachLibrary(base + ".iml", s.platform, drawer, true), 1);
        s.draw();
        ASSERT_TRUE(Near(s.pixel(80, 60), c.before, 3));
        ASSERT_TRUE(Near(s.pixel(5, 5), background));

        ASSERT_TRUE(FillCommands::FillMaterial(drawer, 1, c.fill));
        s.draw();
        EXPECT_TRUE(Near(s.pixel(80, 60), c.filled, 3));

        FillCommands fills;
        fills.Command(kCmdUndoFill, drawer);
        s.draw();
        EXPECT_TRUE(Near(s.pixel(80, 60), c.before, 3));
    }
}

}  // namespace
}  // namespace q8
