/*
 * Opens scene files through OpenScene into a document and view drawn on a 64 by 48 offscreen EGL
 * surface, with a recording platform that keeps every message shown to the user. Each test gets
 * its own fresh folder, and its scenes are written there by SceneWriter, naming a library when
 * asked. The checks cover the three outcomes Opened, Refused and OpenedNoLibrary. They also cover
 * whether the view became ready, which library got attached, and the "deflib" default that applies
 * only when the program was started with an argument.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "LibraryWriter.h"
#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "app/SceneOpening.h"
#include "platform/EglSurface.h"
#include "view/CQ8OrviView.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;

TEST(SceneOpeningTest, ExtensionsAndTheOpenFilter) {
    EXPECT_EQ(LowerExtension("/a.b/room.Q8L"), "q8l");
    EXPECT_EQ(LowerExtension("/a.b/room"), "");
    EXPECT_EQ(LowerExtension("room."), "");
    // The filter is label and pattern pairs separated by bars, ending in a doubled bar.
    EXPECT_EQ(SceneOpenFilter(), "файлы Q8L|*q8l|файлы STL|*stl|файлы WRL|*wrl||");
}

class SceneOpeningGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name carries the current test's name, so each test has its own folder; it is
        // removed first so files left by an earlier run cannot change the outcome.
        folder = fs::temp_directory_path() /
                 ("q8open-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // An empty `library` writes a scene that names no library; the full path of the written file
    // is returned for opening.
    std::string Scene(const std::string& name, const std::string& library = {}) {
        test::SceneWriter w;
        w.libraryName = library;
        const std::string path = (folder / name).string();
        w.save(path);
        return path;
    }
    SceneOpenResult Open(const std::string& path) {
        // The 64 and 48 passed here match the surface's size.
        return OpenScene(path, doc, view, surface, 64, 48, platform, PreferSettings{}, values);
    }

    fs::path folder;
    test::RecordingPlatform platform;
    ProgramValues values;
    CQ8OrviDoc doc;
    EglSurface surface{64, 48};
    CQ8OrviView view{doc, platform, PreferSettings{}};
};

// Only a name ending in q8l, in any case, is opened; the others are refused without a single
// message. Each of them gets its own document and view, so the room opened first stays as it was.
TEST_F(SceneOpeningGlTest, OpensAnyCaseOfTheExtensionAndRefusesOtherTypesSilently) {
    EXPECT_EQ(Open(Scene("room.Q8L")), SceneOpenResult::Opened);
    EXPECT_TRUE(view.Ready());
    EXPECT_TRUE(platform.messages.empty());
    for (const char* other : {"model.stl", "model.wrl", "model"}) {
        CQ8OrviDoc otherDoc;
        CQ8OrviView otherView{otherDoc, platform, PreferSettings{}};
        EXPECT_EQ(
            OpenScene(Scene(other), otherDoc, otherView, surface, 64, 48, platform, PreferSettings{}, values),
            SceneOpenResult::Refused);
    }
    EXPECT_TRUE(platform.messages.empty());
}

// A file that does not exist and one holding four junk bytes are both refused, each with exactly
// one message naming its full path, and the view never becomes ready.
TEST_F(SceneOpeningGlTest, MissingAndBrokenFilesAreReportedWithTheirPath) {
    const std::string missing = (folder / "missing.q8l").string();
    EXPECT_EQ(Open(missing), SceneOpenResult::Refused);
    test::WriteFile((folder / "bad.q8l").string(), test::Bytes{'n', 'o', 'p', 'e'});
    EXPECT_EQ(Open((folder / "bad.q8l").string()), SceneOpenResult::Refused);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"Ошибка в " + missing + " (0)!",
                                        "Ошибка в " + (folder / "bad.q8l").string() + " (0)!"}));
    EXPECT_FALSE(view.Ready());
}

TEST_F(SceneOpeningGlTest, LibraryOfTheSceneOrTheDefaultWhenStartedWithAnArgument) {
    test::LibraryWriter library;
    library.save((folder / "lib").string());
    const std::string libraryPath = (folder / "lib.iml").string();

    // The scene names its library.
    EXPECT_EQ(Open(Scene("named.q8l", libraryPath)), SceneOpenResult::Opened);
    EXPECT_NE(doc.Library(), nullptr);
    // On opening, the program values record the path of the attached library.
    EXPECT_EQ(values.currentLibraryPath, libraryPath);

    // A scene naming none gets "deflib" only when the program was started with an argument.
    platform.strings["deflib"] = libraryPath;
    // The same scene with no library is opened twice, once with each setting of
    // startedWithArgument; only the run with true attaches the "deflib" library the platform
    // supplies.
    for (const bool argument : {false, true}) {
        CQ8OrviDoc plainDoc;
        EglSurface plainSurface{64, 48};
        CQ8OrviView plainView{plainDoc, platform, PreferSettings{}};
        values.startedWithArgument = argument;
        EXPECT_EQ(OpenScene(Scene("plain.q8l"), plainDoc, plainView, plainSurface, 64, 48, platform,
                            PreferSettings{}, values),
                  SceneOpenResult::Opened);
        EXPECT_EQ(plainDoc.Library() != nullptr, argument);
    }
}

TEST_F(SceneOpeningGlTest, ANamedLibraryThatDoesNotLoadAsksForAnother) {
    // A library that cannot be loaded still lets the scene open, but the result is OpenedNoLibrary
    // and the view is ready with no library attached.
    EXPECT_EQ(Open(Scene("lost.q8l", (folder / "gone.iml").string())), SceneOpenResult::OpenedNoLibrary);
    EXPECT_TRUE(view.Ready());
    EXPECT_EQ(doc.Library(), nullptr);
}

}  // namespace
}  // namespace q8
