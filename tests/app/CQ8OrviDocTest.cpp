// SPDX-License-Identifier: MIT
// The scene document through its view: opening rules, the library step,
// library commands, save as copy and environment files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "LibraryWriter.h"
#include "RecordingPlatform.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "app/ProgramValues.h"
#include "materials/COrviMaterial.h"
#include "navigation/CStoreVpDlg.h"
#include "navigation/InputCodes.h"
#include "platform/EglSurface.h"
#include "render/CFeDrawer.h"
#include "view/CQ8OrviView.h"

namespace q8 {
namespace {

namespace fs = std::filesystem;
using test::LibraryWriter;
using test::SceneWriter;

// Drives CQ8OrviDoc through a recording platform and a real view. Each test writes scenes into a
// per-process temporary folder, opens them through the fixture's Open, issues document or view
// commands, then checks the user messages, file-dialog requests and files that the platform and
// disk show afterwards. SetUp must save the library and connect the document to the platform, the
// program values and the view before any open. File-dialog answers are queued in
// platform.fileAnswers in the order the commands will ask for them, so a test fills the queue
// before the commands it answers. kW by kH is the surface size passed to every open; the glTF test
// checks the camera aspect against kW / kH, 64 / 48.
constexpr int kW = 64, kH = 48;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, because
// the iterator starts at its end.
std::string Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DocumentTest : public ::testing::Test {
  protected:
    // The library is saved under the base name "lib", and its index is lib.iml. A scene that names
    // "lib.iml" therefore finds it beside itself in the same folder.
    void SetUp() override {
        fs::create_directories(dir);
        LibraryWriter().save((dir / "lib").string());
        library = (dir / "lib.iml").string();
        doc.Connect(platform, values, &view, false);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const SceneWriter& w, const std::string& name) {
        const std::string path = (dir / name).string();
        w.save(path);
        return path;
    }
    // Every window open in these tests goes through the fixture's surface and the kW by kH size.
    bool Open(const std::string& path) { return doc.OnOpenDocument(path, &surface, kW, kH); }

    // The process id in the folder name keeps test runs that happen at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("q8doc-" + std::to_string(::getpid()));
    std::string library;
    test::RecordingPlatform platform;
    ProgramValues values{"/opt/q8orvi"};
    CQ8OrviDoc doc;
    // Members are built in declaration order, so platform and doc already exist when view takes
    // references to them.
    EglSurface surface{kW, kH};
    CQ8OrviView view{doc, platform, PreferSettings{}};
};

// The extension is compared lower-cased, so SCENE.Q8L opens as a scene. A scene saved under an
// .stl name goes to the model reader, and a name with no extension is refused as not a scene.
TEST_F(DocumentTest, OpensByTheLowerCasedExtensionAndRefusesOthersNamingThem) {
    const std::string capitals = Write(SceneWriter(), "SCENE.Q8L");
    const std::string stl = Write(SceneWriter(), "scene.stl");
    const std::string bare = Write(SceneWriter(), "scene");
    EXPECT_FALSE(Open(stl));
    EXPECT_FALSE(Open(bare));
    // A scene under an STL name is read as STL, which it is not: refused as a model, named.
    ASSERT_EQ(platform.messages.size(), 2u);
    // rfind with start position 0 only matches at the beginning, so this is a prefix test; the
    // rest of the message comes from the model reader.
    EXPECT_EQ(platform.messages[0].rfind("Файл " + stl + " не открыт: ", 0), 0u) << platform.messages[0];
    EXPECT_EQ(platform.messages[1], CQ8OrviDoc::NotASceneMessage(bare));
    platform.messages.clear();
    // A document connected without a view refuses even a good scene through OnOpenDocument, and it
    // posts no message while doing so.
    CQ8OrviDoc viewless;
    viewless.Connect(platform, values, nullptr, false);
    EXPECT_FALSE(viewless.OnOpenDocument(capitals, &surface, kW, kH));
    EXPECT_TRUE(platform.messages.empty());

    EXPECT_TRUE(Open(capitals));
    EXPECT_TRUE(view.Ready());
    EXPECT_EQ(doc.PathName(), capitals);
    EXPECT_TRUE(platform.messages.empty());
}

// A missing scene is reported with record number 0. The broken scene is reported with 42, the
// number of the record that was being read when reading stopped.
TEST_F(DocumentTest, FailuresNameThePathAndTheLastRecord) {
    const std::string missing = (dir / "missing.q8l").string();
    const std::string missingModel = (dir / "missing.stl").string();
    EXPECT_FALSE(Open(missing));
    EXPECT_FALSE(Open(missingModel));
    SceneWriter broken;
    // The record numbered 42 is followed by tag 99, and the open is then expected to fail while
    // naming 42.
    broken.item(test::MakeRecord(42, kKindSpline), test::IntData(0)).tag(99);
    const std::string bad = Write(broken, "bad.q8l");
    EXPECT_FALSE(Open(bad));
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"Ошибка в " + missing + " (0)!",
                                        "Файл " + missingModel + " не открыт: файл не читается.",
                                        "Ошибка в " + bad + " (42)!"}));
}

// Bytes this process has read from files so far.
uint64_t BytesRead() {
    // On Linux, the rchar field counts every byte passed through read calls, including reads
    // served from the page cache. The function returns 0 when the field cannot be found.
    std::ifstream io("/proc/self/io");
    // substr(6) drops "rchar:", and stoull skips the spaces before the number.
    for (std::string line; std::getline(io, line);)
        if (line.rfind("rchar:", 0) == 0) return std::stoull(line.substr(6));
    return 0;
}

// Each way of opening must stop after the 7-byte bad header. Here kHuge is 1500 << 20, which is
// 1,572,864,000 bytes, and no case may read 64 MiB (67,108,864 bytes) or more.
TEST_F(DocumentTest, AHugeFileThatIsNoSceneIsRefusedFromItsHeaderByEveryWayOfOpening) {
    // 1.5 GB that take no disk: a bad header, then a hole.
    constexpr off_t kHuge = off_t{1500} << 20;
    const auto sparse = [&](const std::string& name) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << "NOSCENE";
        // truncate extends the file with a hole, so the file's apparent size is kHuge while only
        // the header is on disk.
        EXPECT_EQ(::truncate(path.c_str(), kHuge), 0);
        return path;
    };
    const std::string scene = sparse("huge.q8l");
    const std::string other = sparse("huge.txt");
    // The drawer is bound to doc and is only used by the case that reads without a view.
    CFeDrawer drawer(&doc);
    const struct {
        const char* way;
        std::string path;
        std::function<bool()> open;
        std::vector<std::string> messages;
    } cases[] = {
        {"window", scene, [&] { return Open(scene); }, {"Ошибка в " + scene + " (0)!"}},
        {"window, another name", other, [&] { return Open(other); }, {CQ8OrviDoc::NotASceneMessage(other)}},
        {"without a view", scene, [&] { return doc.ReadScene(scene, drawer); }, {}},
    };
    // Messages are cleared and the byte counter is sampled for each case, so each case is measured
    // on its own.
    for (const auto& c : cases) {
        platform.messages.clear();
        const uint64_t before = BytesRead();
        EXPECT_FALSE(c.open()) << c.way;
        EXPECT_LT(BytesRead() - before, uint64_t{64} << 20) << c.way;
        EXPECT_EQ(platform.messages, c.messages) << c.way;
        // The load error is set in every case, even for huge.txt, where the user is told something
        // else.
        EXPECT_EQ(doc.LoadErrorMessage(), "Ошибка в " + c.path + " (0)!") << c.way;
    }
}

// A surface that reports 8-bit colour depth gets no rendering context. The palette message comes
// first, and the read error follows once reading has ended.
TEST_F(DocumentTest, AViewWithoutAContextIsReportedOnceTheReadingEnded) {
    class PaletteSurface : public EglSurface {
      public:
        PaletteSurface() : EglSurface(kW, kH) {}
        int ColourDepth() const override { return 8; }
    } palette;
    const std::string path = Write(SceneWriter(), "scene.q8l");
    EXPECT_FALSE(doc.OnOpenDocument(path, &palette, kW, kH));
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{"Работа с палитрой не предусмотрена", "Ошибка в " + path + " (0)!"}));
    EXPECT_EQ(doc.OpenScene(path, &palette, kW, kH), SceneOpenResult::NoContext);
    EXPECT_EQ(doc.OpenFailureMessage(SceneOpenResult::NoContext), "Работа с палитрой не предусмотрена");
    EXPECT_FALSE(view.Ready());
}

// A scene's own library is loaded when it lies beside the scene. Without one, the "deflib" default
// is used only when the program was started with an argument. A dialog open leaves no library and
// an empty currentLibraryPath, and no file dialog is ever asked for.
TEST_F(DocumentTest, TheLibraryStepTakesTheScenesOwnThenDeflibOnlyWithAnArgument) {
    SceneWriter own;
    own.libraryName = "lib.iml";  // beside the scene
    ASSERT_TRUE(Open(Write(own, "own.q8l")));
    ASSERT_NE(doc.Library(), nullptr);
    EXPECT_EQ(values.currentLibraryPath, library);
    EXPECT_TRUE(view.TakeRedrawRequest());

    // The platform's "deflib" string names the default library for the later opens.
    platform.strings["deflib"] = library;
    const std::string plain = Write(SceneWriter(), "plain.q8l");
    CQ8OrviDoc fromDialog;
    // Each open gets a fresh document and view, so the library already loaded into the fixture's
    // doc cannot carry over.
    CQ8OrviView view2{fromDialog, platform, PreferSettings{}};
    fromDialog.Connect(platform, values, &view2, false);
    ASSERT_TRUE(fromDialog.OnOpenDocument(plain, &surface, kW, kH));
    EXPECT_EQ(fromDialog.Library(), nullptr);
    EXPECT_EQ(values.currentLibraryPath, "");

    values.startedWithArgument = true;
    CQ8OrviDoc fromCommandLine;
    CQ8OrviView view3{fromCommandLine, platform, PreferSettings{}};
    fromCommandLine.Connect(platform, values, &view3, false);
    ASSERT_TRUE(fromCommandLine.OnOpenDocument(plain, &surface, kW, kH));
    EXPECT_NE(fromCommandLine.Library(), nullptr);
    EXPECT_EQ(values.currentLibraryPath, library);
    EXPECT_TRUE(platform.fileRequests.empty());
}

// When the scene's own library is missing, the library posts its not-found message, and then the
// attach dialog starts at the name stored in the scene. The queued answer attaches the fixture's
// library.
TEST_F(DocumentTest, AMissingOwnLibraryOpensTheAttachDialog) {
    SceneWriter w;
    w.libraryName = "gone.iml";
    platform.fileAnswers = {library};
    ASSERT_TRUE(Open(Write(w, "scene.q8l")));
    ASSERT_EQ(platform.messages.size(), 1u);  // the library's own "not found"
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const FileDialogRequest& r = platform.fileRequests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.filter, "Библиотека материалов (*.iml)|*.iml|All Files|*.*||");
    EXPECT_EQ(r.title, "Присоединить библиотеку материалов");
    EXPECT_EQ(r.initialName, "*.iml");
    EXPECT_EQ(r.defaultExtension, "iml");
    EXPECT_EQ(r.initialDirectory, "gone.iml");
    EXPECT_NE(doc.Library(), nullptr);
    EXPECT_EQ(values.currentLibraryPath, library);
}

// Attach is enabled only while no library is loaded, and edit and detach only while one is. Save
// copy and the two environment commands stay enabled in both states.
TEST_F(DocumentTest, LibraryCommandsAndWhenTheyAreEnabled) {
    ASSERT_TRUE(Open(Write(SceneWriter(), "scene.q8l")));
    const auto enabled = [this] {
        return std::vector<bool>{
            doc.CommandEnabled(kCmdAttachLibrary),    doc.CommandEnabled(kCmdEditLibrary),
            doc.CommandEnabled(kCmdDetachLibrary),    doc.CommandEnabled(kCmdSaveCopyAs),
            doc.CommandEnabled(kCmdWriteEnvironment), doc.CommandEnabled(kCmdReadEnvironment)};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, true, true, true}));
    EXPECT_FALSE(doc.CommandEnabled(32782));

    // Command checks enabling first, so a disabled command runs no dialog.
    doc.Command(kCmdEditLibrary);  // disabled: nothing happens
    EXPECT_EQ(platform.dialogsRun, 0);

    // The first attach takes nullopt, which stands for a cancelled dialog; the second takes the
    // library path.
    platform.fileAnswers = {std::nullopt, library};
    doc.Command(kCmdAttachLibrary);  // cancelled
    EXPECT_EQ(doc.Library(), nullptr);
    doc.Command(kCmdAttachLibrary);
    ASSERT_NE(doc.Library(), nullptr);
    EXPECT_EQ(values.currentLibraryPath, library);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true, true, true}));

    int mode = -1;
    std::string edited;
    // This hook stands in for the material list dialog and records the mode and the library it was
    // given.
    platform.materialListDialog = [&](COrviMaterial& lib, int m) {
        mode = m;
        edited = lib.IndexFileName();
    };
    // A higher generation after the edit shows that the library was loaded again once the dialog
    // closed.
    const int generation = doc.libraryGeneration;
    doc.Command(kCmdEditLibrary);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(edited, library);
    ASSERT_NE(doc.Library(), nullptr);
    EXPECT_GT(doc.libraryGeneration, generation);  // loaded anew after the dialog

    // Detaching blanks status slot 5 with a single space and asks the view to redraw.
    doc.Command(kCmdDetachLibrary);
    EXPECT_EQ(doc.Library(), nullptr);
    EXPECT_EQ(platform.statusTexts[5], " ");
    EXPECT_TRUE(view.TakeRedrawRequest());
}

// The copy overwrites what was at the target, and the document keeps its own path. The dialog
// starts in lastDialogPath, which begins as the program folder, and the chosen file becomes the
// new lastDialogPath.
TEST_F(DocumentTest, SaveAsCopiesTheSceneAndKeepsTheDocumentsPath) {
    const std::string scene = Write(SceneWriter(), "scene.q8l");
    ASSERT_TRUE(Open(scene));
    const std::string copy = (dir / "copy.q8l").string();
    std::ofstream(copy) << "old";
    platform.fileAnswers = {copy};
    doc.Command(kCmdSaveCopyAs);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const FileDialogRequest& r = platform.fileRequests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.title, "Сохранить сцену");
    EXPECT_EQ(r.filter,
              "файлы q8l (*.q8l)|*.q8l|Сцена glTF, один файл|*.glb|"
              "Сцена glTF с файлами рядом|*.gltf|Треугольники STL|*.stl|"
              "Модель OBJ с материалами|*.obj|Треугольники PLY с цветами|*.ply|"
              "All Files|*.*||");
    EXPECT_EQ(r.defaultExtension, "q8l");
    EXPECT_EQ(r.initialDirectory, "/opt/q8orvi");
    EXPECT_EQ(Content(copy), Content(scene));
    EXPECT_EQ(doc.PathName(), scene);
    EXPECT_EQ(values.lastDialogPath, copy);
    EXPECT_TRUE(platform.messages.empty());

    // A copy that cannot be made leaves the old target whole.
    std::ofstream(copy) << "old";
    // With the source removed, SaveCopy fails. The count of 5 shows that no leftover file stays
    // behind.
    fs::remove(scene);
    EXPECT_FALSE(doc.SaveCopy(copy));
    EXPECT_EQ(Content(copy), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 5);  // the library's four and the copy
}

// OnSaveDocument only checks that the file can be opened: an existing scene is left byte for byte
// as it was. An absent file is not created and gets one generic message.
TEST_F(DocumentTest, SavingChecksTheFileWithoutWritingOrCreatingIt) {
    const std::string scene = Write(SceneWriter(), "scene.q8l");
    ASSERT_TRUE(Open(scene));
    const std::string before = Content(scene);
    EXPECT_TRUE(doc.OnSaveDocument(scene));
    EXPECT_EQ(Content(scene), before);
    const std::string absent = (dir / "absent.q8l").string();
    EXPECT_FALSE(doc.OnSaveDocument(absent));
    EXPECT_FALSE(fs::exists(absent));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Failed to open document."});
}

// The two queued answers serve first the write and then the read of the same file. Lamp count,
// lamp state and dialog settings are checked after both; both dialogs start in currentLibraryPath.
TEST_F(DocumentTest, EnvironmentCommandsWriteAndReadThroughTheDialogs) {
    SceneWriter w;
    w.lamps = {test::LampSpec{.position = {0, 0, 10}}, test::LampSpec{.off = 1}};
    ASSERT_TRUE(Open(Write(w, "scene.q8l")));
    values.currentLibraryPath = library;
    const std::string env = (dir / "scene.env").string();
    platform.fileAnswers = {env, env};
    doc.Command(kCmdWriteEnvironment);
    ASSERT_TRUE(fs::exists(env));

    // Offset 56 of the options block holds the lamp count, so it becomes 1 here, and reading the
    // file restores 2.
    doc.lamps[0].SetOff(1);
    doc.options.set<int32_t>(56, 1);
    doc.Command(kCmdReadEnvironment);
    ASSERT_EQ(platform.fileRequests.size(), 2u);
    for (const FileDialogRequest& r : platform.fileRequests) {
        EXPECT_EQ(r.filter, "Среда сцены (*.env)|*.env|All Files|*.*||");
        EXPECT_EQ(r.initialName, "*.env");
        EXPECT_EQ(r.defaultExtension, "env");
        EXPECT_EQ(r.initialDirectory, library);
    }
    EXPECT_TRUE(platform.fileRequests[0].save);
    EXPECT_EQ(platform.fileRequests[0].title, "Записать среду сцены");
    EXPECT_FALSE(platform.fileRequests[1].save);
    EXPECT_EQ(platform.fileRequests[1].title, "Прочитать среду сцены");
    EXPECT_EQ(doc.options.lampCount(), 2);
    EXPECT_TRUE(doc.lamps[0].IsOn());

    // Another scene's environment is ignored silently.
    SceneWriter other = w;
    // Only the stamp differs, so the file written for the first scene is refused as another
    // scene's, leaving the lamp off and saying nothing.
    other.stamp = 42;
    CQ8OrviDoc otherDoc;
    CQ8OrviView otherView{otherDoc, platform, PreferSettings{}};
    otherDoc.Connect(platform, values, &otherView, false);
    ASSERT_TRUE(otherDoc.OnOpenDocument(Write(other, "other.q8l"), &surface, kW, kH));
    otherDoc.lamps[0].SetOff(1);
    EXPECT_EQ(otherDoc.ReadEnvironment(env), EnvironmentResult::OtherScene);
    EXPECT_FALSE(otherDoc.lamps[0].IsOn());
    EXPECT_TRUE(platform.messages.empty());
}

// An export name writes the model instead of a copy: the view's picture
// shape and its stored viewpoints go with the scene's camera.
TEST_F(DocumentTest, SaveAsAnExportNameWritesTheModelWithTheViewsCameras) {
    // One brep record with a single box face gives the exported model exactly one mesh.
    SceneWriter w;
    NodeRecord body = test::MakeRecord(3, kKindBrep);
    body.faceCount = 1;
    w.item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}));
    const std::string scene = Write(w, "scene.q8l");
    ASSERT_TRUE(Open(scene));
    // Remembering a view adds the third camera, named after the first stored viewpoint.
    view.Command(kCmdRememberView);
    const std::string model = (dir / "model.gltf").string();
    platform.fileAnswers = {model};
    doc.Command(kCmdSaveCopyAs);
    EXPECT_TRUE(platform.messages.empty());
    const nlohmann::json gltf = nlohmann::json::parse(Content(model), nullptr, false);
    ASSERT_TRUE(gltf.is_object());
    // The scene's camera, the initial viewpoint and the remembered one.
    ASSERT_EQ(gltf["cameras"].size(), 3u);
    // The perspective aspect comes from the view size: 64 / 48 is about 1.333.
    EXPECT_DOUBLE_EQ(gltf["cameras"][0]["perspective"]["aspectRatio"].get<double>(), double{kW} / kH);
    EXPECT_EQ(gltf["cameras"][2]["name"], "Вектор 1");
    EXPECT_EQ(gltf["meshes"].size(), 1u);
    // A .gltf export writes its binary data to model.bin beside it.
    EXPECT_TRUE(fs::exists(dir / "model.bin"));
    EXPECT_EQ(doc.PathName(), scene);
}

// Every write the user asked for that does not happen is told, naming the
// file and why; what was at the target stays whole.
TEST_F(DocumentTest, FailedWritesTellTheUserWhichFileAndWhy) {
    // The copy target's folder does not exist, which gives ENOENT; the environment target is a
    // directory, which gives EISDIR. Each failure gives one error message, in command order, and
    // the directory is left standing.
    ASSERT_TRUE(Open(Write(SceneWriter(), "scene.q8l")));
    const std::string copy = (dir / "missing" / "copy.q8l").string();
    const std::string env = (dir / "folder.env").string();
    fs::create_directory(env);
    platform.fileAnswers = {copy, env};
    doc.Command(kCmdSaveCopyAs);
    doc.Command(kCmdWriteEnvironment);
    const std::string prefix = "Не удалось записать файл ";
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0], prefix + copy + ":\n" + std::generic_category().message(ENOENT));
    EXPECT_EQ(platform.messages[1], prefix + env + ":\n" + std::generic_category().message(EISDIR));
    EXPECT_EQ(platform.messageKinds, (std::vector<MessageKind>{MessageKind::Error, MessageKind::Error}));
    EXPECT_TRUE(fs::is_directory(env));
}

// The scene file is only read: a scene that could not be written (read-only,
// or here gone, so that nothing could open it for writing) says nothing
// about itself, and a copy that is made is made without a word.
TEST_F(DocumentTest, SaveAsSaysNothingAboutTheScenesOwnFile) {
    // A read-only scene is still copied without a word, since it is only read.
    const std::string scene = Write(SceneWriter(), "scene.q8l");
    ASSERT_TRUE(Open(scene));
    ASSERT_EQ(::chmod(scene.c_str(), 0444), 0);
    const std::string copy = (dir / "copy.q8l").string();
    platform.fileAnswers = {copy};
    doc.Command(kCmdSaveCopyAs);
    EXPECT_EQ(Content(copy), Content(scene));
    EXPECT_TRUE(platform.messages.empty());

    // Once the scene is gone, the message names the copy and then the missing source with its
    // ENOENT text.
    fs::remove(scene);
    platform.fileAnswers = {copy};
    doc.Command(kCmdSaveCopyAs);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "Не удалось записать файл " + copy + ":\n" + scene + ": " +
                                        std::generic_category().message(ENOENT));
}

// The viewpoint dialog's Load asks for a file starting in currentLibraryPath; returning false
// closes the dialog.
TEST_F(DocumentTest, ViewpointDialogsStartInTheCurrentLibraryPath) {
    ASSERT_TRUE(Open(Write(SceneWriter(), "scene.q8l")));
    values.currentLibraryPath = library;
    platform.viewpointDialog = [](CStoreVpDlg& dialog) {
        dialog.Load();
        return false;
    };
    view.Command(kCmdGoToView);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].initialDirectory, library);
}

}  // namespace
}  // namespace q8
