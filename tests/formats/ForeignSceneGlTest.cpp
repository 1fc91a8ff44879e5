// SPDX-License-Identifier: MIT
// Models of other programs opened the way the viewer opens them, drawn off screen.
#include <gtest/gtest.h>

#include <functional>

#include "GlScene.h"
#include "ModelFixtures.h"
#include "TempDir.h"
#include "app/CQ8OrviDoc.h"
#include "app/ProgramValues.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"

namespace q8 {
namespace {

using test::CubeColour;
using test::Rgb;
using test::TempDir;

constexpr int kWidth = 160, kHeight = 120;

struct OpenedModel {
    test::RecordingPlatform platform;
    ProgramValues values;
    CQ8OrviDoc doc;
    EglSurface surface{kWidth, kHeight};
    CQ8OrviView view{doc, platform, PreferSettings{}};
    bool opened = false;

    explicit OpenedModel(const std::string& path) {
        doc.Connect(platform, values, &view, false);
        opened = doc.OnOpenDocument(path, &surface, kWidth, kHeight);
        if (opened) view.Paint(true);
    }
    Rgb centre() const {
        const RgbaImage& image = surface.Image();
        const std::size_t at = (static_cast<std::size_t>(kHeight / 2) * image.width + kWidth / 2) * 4;
        return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
    }
};

// The channel that clearly dominates a lit pixel: 0 red, 1 green, 2 blue, -1 none.
int Dominant(const Rgb& c) {
    for (int i = 0; i < 3; ++i)
        if (c[i] > 60 && c[i] > 3 * c[(i + 1) % 3] + 10 && c[i] > 3 * c[(i + 2) % 3] + 10) return i;
    return -1;
}

// Every format's cube fills the middle of the picture in its colour, lit by
// the lamp at the eye: the camera frames the model, the material is kept.
TEST(ForeignSceneGlTest, EachFormatShowsItsCubeInItsColour) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> write;
        int channel;
    } cases[] = {
        {"OBJ",
         [](const std::string& f) {
             return test::WriteObj(f, {255, 0, 0});
         },
         0},
        {"PLY",
         [](const std::string& f) {
             return test::WritePly(f, {0, 255, 0});
         },
         1},
        {"glTF",
         [](const std::string& f) {
             return test::WriteGltf(f, {0, 0, 255});
         },
         2},
        {"GLB",
         [](const std::string& f) {
             return test::WriteGlb(f, {255, 0, 0});
         },
         0},
        {"3MF",
         [](const std::string& f) {
             return test::Write3mf(f, {0, 255, 0});
         },
         1},
        {"COLLADA",
         [](const std::string& f) {
             return test::WriteDae(f, {0, 0, 255});
         },
         2},
        {"VRML",
         [](const std::string& f) {
             return test::WriteWrl(f, {255, 0, 0});
         },
         0},
        {"OBJ with a picture",
         [](const std::string& f) {
             return test::WriteTexturedObj(f, {0, 255, 0});
         },
         1},
        {"glTF with a picture",
         [](const std::string& f) {
             return test::WriteTexturedGltf(f, {255, 0, 0});
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        OpenedModel model(c.write(dir.path().string()));
        ASSERT_TRUE(model.opened);
        EXPECT_TRUE(model.platform.messages.empty());
        EXPECT_TRUE(model.doc.IsForeignModel());
        const Rgb centre = model.centre();
        EXPECT_EQ(Dominant(centre), c.channel) << centre[0] << "," << centre[1] << "," << centre[2];
    }
}

// The lamp shines from the eye wherever the camera goes: seen from behind,
// the cube is as bright as from the front.
TEST(ForeignSceneGlTest, TheLampFollowsTheEye) {
    TempDir dir;
    OpenedModel model(test::WriteObj(dir.path().string(), {255, 0, 0}));
    ASSERT_TRUE(model.opened);
    for (int kind : {1, 2, 3, 4}) {
        SCOPED_TRACE(kind);
        model.view.ShowStandardView(kind);
        model.view.Paint(true);
        EXPECT_GT(model.centre()[0], 180);
    }
}

// An STL carries no colour: its cube is drawn in the default grey, not black.
TEST(ForeignSceneGlTest, StlIsLitGrey) {
    for (const auto& write : {+[](const std::string& f) { return test::WriteBinaryStl(f); },
                              +[](const std::string& f) { return test::WriteAsciiStl(f); }}) {
        TempDir dir;
        OpenedModel model(write(dir.path().string()));
        ASSERT_TRUE(model.opened);
        const Rgb c = model.centre();
        EXPECT_GT(c[0], 60);
        EXPECT_NEAR(c[0], c[1], 4);
        EXPECT_NEAR(c[1], c[2], 4);
    }
}

// A bad model is refused with the message naming it and saying why; the
// document cannot then be saved as a copy of a foreign file.
TEST(ForeignSceneGlTest, BadModelsAreRefusedWithAMessage) {
    TempDir dir;
    const std::string path = dir.file("broken.stl");
    test::WriteFile(path, std::string(84, '\0') + "garbage");
    OpenedModel model(path);
    EXPECT_FALSE(model.opened);
    ASSERT_EQ(model.platform.messages.size(), 1u);
    EXPECT_EQ(model.platform.messages[0].rfind("Файл " + path + " не открыт: ", 0), 0u)
        << model.platform.messages[0];
}

// "Сохранить как..." of a model offers only the exports: its file is no
// scene, so a name that asks for a scene copy is refused and nothing written.
TEST(ForeignSceneGlTest, AnImportedModelIsSavedAsAnExportNeverAsASceneCopy) {
    TempDir dir;
    OpenedModel model(test::WriteBinaryStl(dir.path().string()));
    ASSERT_TRUE(model.opened);
    ASSERT_TRUE(model.doc.CommandEnabled(kCmdSaveCopyAs));
    model.platform.fileAnswers = {dir.file("copy.q8l"), dir.file("model.glb")};
    model.doc.Command(kCmdSaveCopyAs);
    ASSERT_EQ(model.platform.fileRequests.size(), 1u);
    EXPECT_EQ(model.platform.fileRequests[0].filter.find("*.q8l"), std::string::npos);
    EXPECT_EQ(model.platform.fileRequests[0].defaultExtension, "glb");
    EXPECT_FALSE(std::filesystem::exists(dir.file("copy.q8l")));
    ASSERT_EQ(model.platform.messages.size(), 1u);
    EXPECT_EQ(model.platform.messages[0].rfind("Не удалось записать файл " + dir.file("copy.q8l"), 0), 0u);

    model.doc.Command(kCmdSaveCopyAs);
    EXPECT_EQ(model.platform.messages.size(), 1u);
    EXPECT_GT(std::filesystem::file_size(dir.file("model.glb")), 12u * 3 * 12);
}

}  // namespace
}  // namespace q8
