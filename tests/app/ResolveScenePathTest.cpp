// SPDX-License-Identifier: MIT
// Names a scene carries (its library, its background picture) resolve against
// the scene's folder, never against the folder the program runs in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LibraryWriter.h"
#include "RecordingPlatform.h"
#include "TempDir.h"
#include "app/CQ8OrviDoc.h"
#include "render/CFeDrawer.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;

class ResolveScenePath : public ::testing::Test {
  protected:
    test::TempDir root;
    fs::path scenes = root.path() / "scenes";
    fs::path elsewhere = root.path() / "elsewhere";
    fs::path startedIn = fs::current_path();
    CQ8OrviDoc doc;

    void SetUp() override {
        fs::create_directories(scenes / "sub");
        fs::create_directories(elsewhere);
        for (const fs::path& p : {scenes / "wood.iml", scenes / "sub" / "sky.jpg", elsewhere / "wood.iml",
                                  elsewhere / "only-here.iml", root.path() / "secret"})
            std::ofstream(p) << "x";
        fs::create_symlink(root.path() / "secret", scenes / "escape.jpg");
        doc.SetPathName((scenes / "a.q8l").string());
        fs::current_path(elsewhere);  // where the program was started
    }
    void TearDown() override { fs::current_path(startedIn); }
};

TEST_F(ResolveScenePath, RelativeNamesBelongToTheScenesFolder) {
    const struct {
        std::string name;
        fs::path expected;
    } cases[] = {
        {"wood.iml", scenes / "wood.iml"},  // also present where the program started
        {"sub\\sky.jpg", scenes / "sub" / "sky.jpg"},
        {"C:\\lib\\wood.iml", scenes / "wood.iml"},   // another machine's path: the file beside the scene
        {"sub/sky.jpg", scenes / "sub" / "sky.jpg"},  // found beside the scene before anywhere else
        {(elsewhere / "wood.iml").string(), elsewhere / "wood.iml"},  // absolute: as written
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.ResolveScenePath(c.name), c.expected.string()) << c.name;
}

TEST_F(ResolveScenePath, ConfinedDocumentReadsNothingOutsideTheScenesFolder) {
    doc.ConfineToSceneFolder(true);
    const struct {
        std::string name;
        fs::path expected;
    } cases[] = {
        {"wood.iml", scenes / "wood.iml"},
        {"sub/sky.jpg", ""},  // only files directly beside the scene
        {"sub", ""},
        {"../secret", ""},
        {"../../../../../../etc/passwd", ""},
        {(root.path() / "secret").string(), ""},
        {"escape.jpg", ""},                                        // a link leading out
        {(elsewhere / "wood.iml").string(), scenes / "wood.iml"},  // its name beside the scene
        {"only-here.iml", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.ResolveScenePath(c.name), c.expected.string()) << c.name;
}

TEST_F(ResolveScenePath, ConfinedDocumentRefusesALibraryWithAnyFileLeadingOut) {
    test::LibraryWriter().save((scenes / "lib").string());
    test::LibraryWriter().save((elsewhere / "lib").string());
    test::RecordingPlatform platform;
    CFeDrawer drawer(&doc);
    const std::string index = (scenes / "lib.iml").string();
    doc.ConfineToSceneFolder(true);
    EXPECT_EQ(doc.AttachLibrary(index, platform, drawer, false), 1);
    for (const char* extension : {".iml", ".ibl", ".lml", ".lbl"}) {
        const fs::path own = (scenes / "lib").replace_extension(extension);
        fs::remove(own);
        fs::create_symlink((elsewhere / "lib").replace_extension(extension), own);
        doc.ConfineToSceneFolder(true);
        EXPECT_EQ(doc.AttachLibrary(index, platform, drawer, false), 0) << extension;
        EXPECT_EQ(doc.Library(), nullptr) << extension;
        doc.ConfineToSceneFolder(false);  // an open document follows the link
        EXPECT_EQ(doc.AttachLibrary(index, platform, drawer, false), 1) << extension;
        fs::remove(own);
        fs::copy_file((elsewhere / "lib").replace_extension(extension), own);
    }
}

}  // namespace
}  // namespace q8
