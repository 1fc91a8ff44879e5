// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "LibraryWriter.h"
#include "ModelFixtures.h"
#include "SceneWriter.h"
#include "app/CQ8OrviDoc.h"
#include "app/EnvironmentFile.h"
#include "navigation/VectorView.h"
#include "navigation/ViewpointFile.h"

namespace q8 {
namespace {

using test::MakeRecord;
using test::SceneWriter;

using json = nlohmann::json;

// exitCode stays −1 when popen fails or when the tool did not exit normally, for example when a
// signal killed it.
struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and error together, unless kept apart
};

// With `errorsTo`, standard error goes to that file and `out` is standard output alone.
ToolRun RunQ8l(const std::string& args, const std::string& errorsTo = {}) {
    // The command runs through the shell and args are pasted in unquoted. Callers must therefore
    // quote names containing spaces or special bytes themselves, as the non-UTF-8 test does.
    ToolRun run;
    // The GL driver's own allocations outlive the process: they are suppressed by its library names.
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(Q8_LSAN_SUPPRESSIONS) +
                                ":print_suppressions=0 " + std::string(Q8L_BINARY) + " " + args +
                                (errorsTo.empty() ? " 2>&1" : " 2>'" + errorsTo + "'");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    // WEXITSTATUS is meaningful only for a normal exit; death by signal is reported as −1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Q8lInfo : public ::testing::Test {
  protected:
    // The folder is named after the process id. Every test in this process uses the same folder,
    // made in SetUp and removed again in TearDown.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8l-info-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // save throws if the file cannot be written, which fails the calling test at that point.
    std::string write(const SceneWriter& w, const std::string& name) {
        const std::string path = (dir / name).string();
        w.save(path);
        return path;
    }
};

TEST_F(Q8lInfo, PrintsTheSceneAsJson) {
    SceneWriter w;
    w.corner1 = {0, 0, 2};
    w.libraryName = "\xCC\xE0\xF2.iml";  // "Мат.iml"
    w.lamps = {{.off = 1, .cutoff = 30, .colour = 0x0000FF}};
    NodeRecord body = MakeRecord(8, kKindBrep);
    body.faceCount = 1;
    body.material = 3;
    NodeRecord group = MakeRecord(5, kKindGroup);
    // Only the group is flagged hidden. The expected tree also shows body 8 as hidden, so the flag
    // is passed down to the children.
    group.flags = kFlagHidden;
    // item(group) opens group 5, the body goes inside it, and closeGroup's tag 12 ends it, so the
    // text lands at the top level beside the group.
    w.item(group)
        .item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}))
        .closeGroup()
        .item(MakeRecord(9, kKindText), test::TextData(1, 1, "\xCF\xF0\xE8\xE2\xE5\xF2 \"q\""));
    const std::string scene = write(w, "scene.q8l");
    const ToolRun run = RunQ8l("info " + scene);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json info = json::parse(run.out);
    EXPECT_EQ(info["file"], scene);
    // The stamp appears as the hex of its file bytes; see the stamp note in headerBlock.
    EXPECT_EQ(info["header"], json::parse(R"({"signature":"Q8ORVI","stamp":"efcdab8967452301"})"));
    EXPECT_EQ(info["extents"],
              json::parse(R"({"min":[0,0,0],"max":[0,0,2],"scale":2,"view_angle_tangent":0.5})"));
    EXPECT_EQ(info["camera"]["up"], json::parse("[0,0,1]"));
    ASSERT_EQ(info["lamps"].size(), 1u);
    EXPECT_EQ(info["lamps"][0]["on"], false);
    EXPECT_EQ(info["lamps"][0]["cutoff"], 30);
    // Colour 0x0000FF is reported as [1,0,0], so the lowest byte is red, scaled from 0..255 to
    // 0..1.
    EXPECT_EQ(info["lamps"][0]["colour"], json::parse("[1,0,0]"));
    EXPECT_EQ(info["library"], "Мат.iml");
    EXPECT_EQ(info["attached_library"], nullptr);
    // The group, the body and the text make three objects; the root (id −1) is not counted.
    EXPECT_EQ(info["object_count"], 3);
    EXPECT_EQ(info["triangles"], 12);
    EXPECT_EQ(info["tree"], json::parse(R"({"id":-1,"kind":0,"children":[
        {"id":5,"kind":0,"hidden":true,"material":0,"children":[
            {"id":8,"kind":7,"hidden":true,"material":3,"triangles":12}]},
        {"id":9,"kind":10,"hidden":false,"material":0,"text":"Привет \"q\""}]})"));
}

TEST_F(Q8lInfo, FileNamesThatAreNotUtf8StillGiveValidJson) {
    // "Сцена.q8l" in CP1251, as copied from the scenes' home system.
    const std::string scene = write(SceneWriter(), "\xD1\xF6\xE5\xED\xE0.q8l");
    // Single quotes keep the shell from splitting or changing the name's high bytes.
    const ToolRun run = RunQ8l("info '" + scene + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json info = json::parse(run.out);
    // The name bytes are not valid UTF-8; the expected value is the same name converted to UTF-8.
    EXPECT_EQ(info["file"], (dir / "Сцена.q8l").string());
}

TEST_F(Q8lInfo, FailuresGiveTheMessageAndExitCodes) {
    SceneWriter w;
    // The stray tag 99 follows spline 42, and the message carries 42.
    w.item(MakeRecord(42, kKindSpline), test::IntData(0)).tag(99);
    const std::string bad = write(w, "bad.q8l");
    ToolRun run = RunQ8l("info " + bad);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + bad + " (42)!\n");

    const std::string missing = (dir / "missing.q8l").string();
    run = RunQ8l("info " + missing);
    EXPECT_EQ(run.exitCode, 1);
    // A file that cannot be opened gets the same message form with 0 in place of an id.
    EXPECT_EQ(run.out, "Ошибка в " + missing + " (0)!\n");

    // An unknown command exits with 2 and prints the usage, unlike the read failures above, which
    // exit with 1.
    run = RunQ8l("frobnicate");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("usage:"), std::string::npos);
}

TEST_F(Q8lInfo, EnvironmentsAreWrittenReadAndRefusedWithAReason) {
    SceneWriter w;
    w.lamps = {{.off = 1}, {.cutoff = 45}};
    const std::string scene = write(w, "scene.q8l");
    test::LibraryWriter().save((dir / "lib").string());
    const std::string library = (dir / "lib.iml").string();
    const std::string env = (dir / "scene.env").string();
    const std::string errors = (dir / "errors.txt").string();

    // A successful env prints nothing.
    ToolRun run = RunQ8l("env " + scene + " -o " + env + " --library " + library);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");

    // The environment of a scene whose lamps differ, read into it.
    SceneWriter twin = w;
    // twin is copied from w, so it shares w's stamp and the environment is accepted. Its single
    // lamp is then replaced by the two lamps stored in the environment.
    twin.lamps = {{.cutoff = 20}};
    const std::string twinScene = write(twin, "twin.q8l");
    run = RunQ8l("info " + twinScene + " --env " + env + " --library " + library, errors);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const json info = json::parse(run.out);
    EXPECT_EQ(info["options"]["lamp_count"], 2);
    EXPECT_EQ(info["lamps"][0]["on"], false);
    EXPECT_EQ(info["lamps"][1]["cutoff"], 45);
    EXPECT_EQ(info["attached_library"], library);

    // A round trip through env: the same file again.
    const std::string again = (dir / "again.env").string();
    // Re-writing the environment of a scene that already read it gives a byte-for-byte identical
    // file.
    ASSERT_EQ(
        RunQ8l("env " + twinScene + " --env " + env + " -o " + again + " --library " + library).exitCode, 0);
    std::ifstream a(env, std::ios::binary), b(again, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));

    SceneWriter stranger = w;
    // Only the stamp differs from the original scene, yet the environment is refused as belonging
    // to another scene.
    stranger.stamp = 7;
    const std::string strangerScene = write(stranger, "stranger.q8l");
    const std::string notEnv = (dir / "not.env").string();
    std::ofstream(notEnv, std::ios::binary) << std::string(500, 'x');
    const std::string missing = (dir / "missing.env").string();
    const struct {
        std::string args;
        std::string message;
    } refused[] = {
        {"info " + strangerScene + " --env " + env, env + ": belongs to another scene\n"},
        {"info " + scene + " --env " + notEnv, notEnv + ": is not an environment file\n"},
        {"render " + scene + " -o " + (dir / "x.png").string() + " --env " + missing,
         missing + ": cannot be read\n"},
        {"env " + scene + " -o " + (dir / "y.env").string() + " --env " + notEnv,
         notEnv + ": is not an environment file\n"},
        {"env " + scene + " -o " + (dir / "none" / "z.env").string(),
         (dir / "none" / "z.env").string() + ": cannot be written\n"},
    };
    // Every refusal exits with 1, writes nothing to standard output, and puts exactly its one
    // message line on standard error.
    for (const auto& c : refused) {
        run = RunQ8l(c.args, errors);
        EXPECT_EQ(run.exitCode, 1) << c.args;
        EXPECT_EQ(run.out, "") << c.args;
        std::ifstream in(errors);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.message) << c.args;
    }
    // The refused render and env leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "y.env"));
}

TEST_F(Q8lInfo, RenderWritesThePictureOrExplainsWhyNot) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.background = 0x000000FF;
    NodeRecord body = MakeRecord(8, kKindBrep);
    body.faceCount = 1;
    w.item(body, test::BrepData({test::BoxFace({-1, 0, -1}, {1, 1, 1})}));
    const std::string scene = write(w, "scene.q8l");
    const std::string png = (dir / "out.png").string();

    ToolRun run = RunQ8l("render " + scene + " -o " + png + " --size 64x48");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::ifstream in(png, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // A PNG starts with one byte and then "PNG". The IHDR chunk's big-endian width and height sit
    // at bytes 16 and 20.
    EXPECT_EQ(head.substr(1, 3), "PNG");
    const auto be32 = [&head](std::size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 64u);
    EXPECT_EQ(be32(20), 48u);

    // No -o, a zero side, a size with no height, and a missing scene are all usage errors.
    for (const std::string& bad : {"render " + scene, "render " + scene + " -o " + png + " --size 0x10",
                                   "render " + scene + " -o " + png + " --size 64", "render -o " + png}) {
        run = RunQ8l(bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.out.find("usage: q8l render"), std::string::npos) << bad;
    }

    SceneWriter broken;
    // The same broken stream as in the info test; the message carries spline id 5.
    broken.item(MakeRecord(5, kKindSpline), test::IntData(0)).tag(77);
    const std::string bad = write(broken, "bad.q8l");
    run = RunQ8l("render " + bad + " -o " + png);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + bad + " (5)!\n");
}

TEST_F(Q8lInfo, RenderPhotoWritesThePictureOrNothingWhenInterrupted) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.background = 0x000000FF;
    w.lamps = {{.position = {0, -5, 5}}};
    NodeRecord body = MakeRecord(8, kKindBrep);
    body.faceCount = 1;
    body.colour = 0x00FF00;
    w.item(body, test::BrepData({test::BoxFace({-1, 0, -1}, {1, 1, 1})}));
    const std::string scene = write(w, "scene.q8l");
    const std::string png = (dir / "photo.png").string();
    const std::string photo = "render " + scene + " -o " + png + " --photo";

    ToolRun run = RunQ8l(photo + " --size 40x30 --samples 2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");  // no progress line where standard error is no terminal
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove(png);

    // Zero samples, a non-number, and --samples without --photo are all usage errors.
    for (const std::string& bad : {photo + " --samples 0", photo + " --samples x",
                                   "render " + scene + " -o " + png + " --samples 4"}) {
        run = RunQ8l(bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
    }

    // Interrupted in the middle: no picture, not even a part of one.
    const std::string command =
        "LSAN_OPTIONS=suppressions=" + std::string(Q8_LSAN_SUPPRESSIONS) +
        ":print_suppressions=0 timeout -s KILL 60 " + std::string(Q8L_BINARY) + " " + photo +
        " --size 400x300 --samples 65536 2>&1 & pid=$!; sleep 1; kill -INT $pid; wait $pid";
    // The render runs in the background and is sent SIGINT after one second. The timeout's KILL
    // after 60 seconds stops a run that ignores the interrupt. 130 is 128 + 2, the shell's status
    // for an interrupt.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // Only the test's .q8l scene may remain: no PNG and no partial or temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().extension(), ".q8l") << entry.path();
}

TEST_F(Q8lInfo, RenderFromAStoredViewpointOrAStandardView) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    const std::string scene = write(w, "scene.q8l");
    const std::string png = (dir / "out.png").string();
    const std::string lvp = (dir / "views.lvp").string();
    ViewpointList list;
    LensState lens{45, 0.01, 10, 0, 0};
    // An initial viewpoint plus one remembered viewpoint makes a list of two.
    RecordInitialViewpoint(list, {0, -1, 0}, {0, 0, 0}, {0, 0, 1}, lens);
    RememberViewpoint(list, {0, -2, 0}, {0, 0, 0}, {0, 0, 1}, lens);
    ASSERT_TRUE(WriteViewpointFile(lvp, list));

    const std::string base = "render " + scene + " -o " + png + " --size 32x24 ";
    // --viewpoint counts from 1, so 2 selects the remembered view.
    EXPECT_EQ(RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 2").exitCode, 0);
    EXPECT_EQ(RunQ8l(base + "--standard-view 7").exitCode, 0);
    // A number beyond the list is a runtime error (exit 1). Zero, a --viewpoint without
    // --viewpoints, a standard view outside 1..7, and mixing the two kinds of view are usage
    // errors (exit 2).
    const ToolRun beyond = RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 3");
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_NE(beyond.out.find("holds 2 viewpoints"), std::string::npos) << beyond.out;
    for (const std::string& bad :
         {base + "--viewpoint 1", base + "--viewpoints " + lvp, base + "--standard-view 8",
          base + "--viewpoints " + lvp + " --viewpoint 0",
          base + "--viewpoints " + lvp + " --viewpoint 1 --standard-view 2"})
        EXPECT_EQ(RunQ8l(bad).exitCode, 2) << bad;
    // Overwriting the viewpoint file with text gives exit 1 and one fixed message.
    std::ofstream(lvp, std::ios::binary) << "not a viewpoint file";
    const ToolRun badFile = RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 1");
    EXPECT_EQ(badFile.exitCode, 1);
    EXPECT_EQ(badFile.out, "Неверныйй формат файла векторов!\n");
}

// Width and height from a PNG file's header; zeros when it is no PNG.
std::pair<unsigned, unsigned> PngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than 24 bytes leaves `in` failed, so it also yields zeros.
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
    const auto be32 = [&head](std::size_t at) {
        return (unsigned{head[at]} << 24) | (unsigned{head[at + 1]} << 16) | (unsigned{head[at + 2]} << 8) |
               unsigned{head[at + 3]};
    };
    return {be32(16), be32(20)};
}

std::string FileText(const std::string& path) {
    // A file that cannot be opened yields an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The help is the one place that prints the usage on standard output.
TEST_F(Q8lInfo, EveryCommandsUsageIsPartOfTheHelp) {
    const std::string errors = (dir / "errors.txt").string();
    // Help goes to standard output with exit 0 and nothing on standard error.
    const ToolRun help = RunQ8l("--help", errors);
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_EQ(FileText(errors), "");
    EXPECT_EQ(RunQ8l("-h").out, help.out);
    // The call with no arguments prints the same text but exits with 2. RunQ8l merges both streams
    // here, so only the text is compared, not which stream carried it.
    EXPECT_EQ(RunQ8l("").out, help.out);
    EXPECT_EQ(RunQ8l("").exitCode, 2);
    EXPECT_NE(help.out.find("--env FILE.env"), std::string::npos);
    for (const std::string command : {"info", "render", "env", "export", "thumbnail"}) {
        SCOPED_TRACE(command);
        const ToolRun usage = RunQ8l(command + " --help", errors);
        EXPECT_EQ(usage.exitCode, 0);
        EXPECT_EQ(FileText(errors), "");
        // rfind with position 0 tests for a prefix only.
        ASSERT_EQ(usage.out.rfind("usage: q8l " + command + " ", 0), 0u) << usage.out;
        // The same lines, after the word "usage:" that only the first command carries.
        EXPECT_NE(help.out.find(usage.out.substr(7)), std::string::npos) << usage.out << "\nnot in\n"
                                                                         << help.out;
        // A bad option: the usage again, on standard error, and the error naming the option.
        const ToolRun bad = RunQ8l(command + " --bogus", errors);
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_EQ(bad.out, "");
        // After a bad option, standard error holds exactly the command's usage followed by one
        // line naming the option.
        EXPECT_EQ(FileText(errors), usage.out + "q8l " + command + ": not expected: --bogus\n");
    }
}

TEST_F(Q8lInfo, OptionValuesComeSeparateOrAfterAnEqualsSign) {
    const std::string scene = write(SceneWriter(), "scene.q8l");
    const std::string png = (dir / "out.png").string();
    // Both forms of option value are accepted, and a repeated option takes its last value: 8x8
    // followed by 40x30 gives 40x30.
    for (const std::string size : {"--size 40x30", "--size=40x30", "--size=8x8 --size 40x30"}) {
        std::filesystem::remove(png);
        const ToolRun run = RunQ8l("render " + scene + " -o " + png + " " + size);
        ASSERT_EQ(run.exitCode, 0) << size << run.out;
        EXPECT_EQ(PngSize(png), std::make_pair(40u, 30u)) << size;
    }
    std::filesystem::remove(png);
    // A thumbnail size is one number, used for both sides.
    ASSERT_EQ(RunQ8l("thumbnail " + scene + " " + png + " --size=16").exitCode, 0);
    EXPECT_EQ(PngSize(png), std::make_pair(16u, 16u));
}

TEST_F(Q8lInfo, BadCommandsAndOptionsAreNamedAfterTheUsage) {
    const std::string scene = write(SceneWriter(), "scene.q8l");
    const std::string png = (dir / "out.png").string();
    const std::string render = "render " + scene + " -o " + png;
    const struct {
        std::string args;
        std::string error;  // the last line on standard error
    } cases[] = {
        {"frobnicate", "q8l: not expected: frobnicate"},
        {"--bogus", "q8l: not expected: --bogus"},
        {render + " --size=abc", "q8l render: --size: abc is not WxH with each side from 1 to 16384"},
        {render + " --size 16385x10",
         "q8l render: --size: 16385x10 is not WxH with each side from 1 to 16384"},
        {render + " --photo --samples=0x10",
         "q8l render: --samples: 0x10 is not a whole number from 1 to 65536"},
        {render + " --standard-view +2", "q8l render: --standard-view: +2 is not a whole number from 1 to 7"},
        {render + " --samples 4", "q8l render: --samples requires --photo"},
        {render + " --viewpoint 1", "q8l render: --viewpoint requires --viewpoints"},
        {render + " --standard-view 1 --viewpoints v.lvp --viewpoint 1",
         "q8l render: --viewpoints excludes --standard-view"},
        {"render " + scene, "q8l render: -o is required"},
        {"render " + scene + " -o ''", "q8l render: -o: must not be empty"},
        {"info", "q8l info: SCENE is required"},
        {"info " + scene + " --library", "q8l info: --library: 1 required TEXT missing"},
        {"export " + scene + " -o out.glb --unit furlong", "q8l export: --unit: furlong not in {cm,in,m,mm}"},
        {"thumbnail " + scene + " " + png + " --size 1e2",
         "q8l thumbnail: --size: 1e2 is not a whole number from 8 to 1024"},
        {"thumbnail " + scene + " " + png + " extra.png -o x", "q8l thumbnail: not expected: extra.png -o x"},
    };
    const std::string errors = (dir / "errors.txt").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunQ8l(c.args, errors);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        const std::string text = FileText(errors);
        EXPECT_EQ(text.rfind("usage: ", 0), 0u) << text;
        ASSERT_FALSE(text.empty());
        // The search starts before the final newline, so it finds the newline ahead of the last
        // line. If there is none, npos + 1 wraps to 0 and the whole text is compared.
        const std::size_t lastLine = text.rfind('\n', text.size() - 2);
        EXPECT_EQ(text.substr(lastLine + 1), c.error + "\n");
        // No failing case may create the picture.
        EXPECT_FALSE(std::filesystem::exists(png));
    }
}

// Models of other programs go through every command; a bad one is one line
// on standard error, nothing on standard output, exit 1.
TEST_F(Q8lInfo, ModelsOfOtherProgramsAreReadOrRefusedWithTheirReason) {
    const std::string stl = test::WriteBinaryStl(dir.string());
    const ToolRun info = RunQ8l("info " + stl);
    ASSERT_EQ(info.exitCode, 0) << info.out;
    const json parsed = json::parse(info.out);
    EXPECT_EQ(parsed["triangles"], 12);
    // An STL model is read with one lamp.
    EXPECT_EQ(parsed["options"]["lamp_count"], 1);
    const std::string png = (dir / "model.png").string();
    const std::string obj = test::WriteObj(dir.string());
    EXPECT_EQ(RunQ8l("render " + obj + " -o " + png + " --size 64x48").exitCode, 0);
    EXPECT_EQ(PngSize(png), std::make_pair(64u, 48u));
    EXPECT_EQ(RunQ8l("thumbnail " + test::WriteGlb(dir.string()) + " " + png + " --size 32").exitCode, 0);
    EXPECT_EQ(PngSize(png), std::make_pair(32u, 32u));

    const std::string bad = (dir / "bad.stl").string();
    // A binary STL has an 84-byte head (80-byte header plus a four-byte count). The 3 extra bytes
    // fit no whole 50-byte triangle after it.
    test::WriteFile(bad, std::string(84, '\0') + "cut");
    const std::string errors = (dir / "errors.txt").string();
    for (const std::string& command :
         {"info " + bad, "render " + bad + " -o " + png, "thumbnail " + bad + " " + png}) {
        const ToolRun run = RunQ8l(command, errors);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.out, "") << command;
        std::ifstream in(errors);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The thumbnail's exit code and empty standard output are still checked above; only its
        // message is skipped.
        if (command.rfind("thumbnail", 0) == 0) continue;  // a thumbnailer says nothing
        // Info and render give a single line that starts with this text and names the file.
        EXPECT_EQ(text.rfind("Файл " + bad + " не открыт: ", 0), 0u) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

// The JSON chunk of a .glb file.
json GlbJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // The JSON chunk's length is at byte 12 and its data starts at byte 20, after the 12-byte file
    // header and the chunk's length and type words.
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0) return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + 12, 4);
    // With exceptions off, bad JSON gives a discarded value. That value, like the empty result
    // above, fails is_object.
    return json::parse(bytes.substr(20, length), nullptr, false);
}

TEST_F(Q8lInfo, ExportWritesTheExtensionsFormatOrSaysWhyNot) {
    SceneWriter w;
    NodeRecord body = MakeRecord(8, kKindBrep);
    body.faceCount = 1;
    w.item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 2, 3})}));
    const std::string scene = write(w, "scene.q8l");
    // The two stored viewpoints plus the scene's own camera give the three cameras expected below.
    ViewpointList list(2);
    list[0].eye = {0, -2, 0};
    list[1].eye = {0, -1, 0};
    list[1].fieldOfView = 30;
    const std::string lvp = (dir / "views.lvp").string();
    ASSERT_TRUE(WriteViewpointFile(lvp, list));
    std::ofstream((dir / "bad.lvp").string()) << "not viewpoints";
    const std::string glb = (dir / "out.glb").string();
    const std::string errors = (dir / "errors.txt").string();

    // The scene's unit in metres; the stored viewpoints beside the scene's camera.
    ToolRun run = RunQ8l("export " + scene + " -o " + glb + " --unit m --viewpoints " + lvp);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "");
    const json model = GlbJson(glb);
    ASSERT_TRUE(model.is_object());
    // The box's far corner (1, 2, 3) comes out unchanged as the first accessor's max when the unit
    // is metres.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(model["accessors"][0]["max"][k].get<double>(), 1.0 + static_cast<double>(k), 1e-6);
    EXPECT_EQ(model["cameras"].size(), 3u);
    run = RunQ8l("export " + scene + " -o " + (dir / "out.STL").string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // The format is chosen from the extension regardless of case. 84 head bytes + 12 triangles ×
    // 50 = 684.
    EXPECT_EQ(std::filesystem::file_size(dir / "out.STL"), 84u + 12 * 50);

    const struct {
        std::string args;
        int exitCode;
        std::string error;  // the start of the one line on standard error, or "usage" for the usage
    } cases[] = {
        {scene + " -o " + (dir / "out.fbx").string(), 2,
         (dir / "out.fbx").string() + ": unknown export format"},
        {scene + " -o " + glb + " --unit furlong", 2, "usage"},
        {scene, 2, "usage"},
        {scene + " -o " + (dir / "no" / "out.glb").string(), 1,
         (dir / "no" / "out.glb").string() + ": " + std::generic_category().message(ENOENT)},
        {(dir / "none.q8l").string() + " -o " + glb, 1, "Ошибка в " + (dir / "none.q8l").string()},
        {scene + " -o " + glb + " --viewpoints " + (dir / "bad.lvp").string(), 1,
         (dir / "bad.lvp").string() + ": Неверныйй формат файла векторов!"},
    };
    // An unknown format and bad options exit with 2; files that cannot be read or written exit
    // with 1 and one line on standard error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        run = RunQ8l("export " + c.args, errors);
        EXPECT_EQ(run.exitCode, c.exitCode);
        std::ifstream in(errors);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (c.error == "usage") {
            EXPECT_EQ(text.rfind("usage: q8l export ", 0), 0u) << text;
        } else {
            EXPECT_EQ(text.rfind(c.error, 0), 0u) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        }
    }
    EXPECT_EQ(GlbJson(glb)["cameras"].size(), 3u);  // the failures left the earlier export whole
}

TEST_F(Q8lInfo, ThumbnailIsASquareOfTheAskedSide) {
    SceneWriter w;
    const std::string scene = write(w, "scene.q8l");
    const std::string png = (dir / "thumb.png").string();
    // With no --size the thumbnail is 256 pixels square.
    for (const auto& [option, side] :
         std::vector<std::pair<std::string, unsigned>>{{" --size 8", 8}, {" --size 100", 100}, {"", 256}}) {
        const ToolRun run = RunQ8l("thumbnail " + scene + " " + png + option);
        ASSERT_EQ(run.exitCode, 0) << option << run.out;
        EXPECT_EQ(PngSize(png), std::make_pair(side, side)) << option;
    }
    // Usage errors: no output name, sides outside 8..1024, a WxH size, an extra name, and -o
    // instead of a second positional name.
    for (const std::string& bad :
         {"thumbnail " + scene, "thumbnail " + scene + " " + png + " --size 7",
          "thumbnail " + scene + " " + png + " --size 1025",
          "thumbnail " + scene + " " + png + " --size 64x64", "thumbnail " + scene + " " + png + " extra.png",
          "thumbnail " + scene + " -o " + png}) {
        const ToolRun run = RunQ8l(bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.out.find("usage: q8l thumbnail"), std::string::npos) << bad;
    }
}

TEST_F(Q8lInfo, ThumbnailRefusesFilesItMustNotRead) {
    const std::string png = (dir / "thumb.png").string();
    const std::string fifo = (dir / "pipe.q8l").string();
    // A FIFO would block whoever opens it for reading, so it must be refused before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = (dir / "huge.q8l").string();
    write(SceneWriter(), "huge.q8l");
    // 64 << 20 is 67108864 bytes; adding one puts the file one byte over the limit.
    std::filesystem::resize_file(huge, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing is written
    SceneWriter broken;
    broken.item(MakeRecord(5, kKindSpline), test::IntData(0)).tag(77);
    const std::string bad = write(broken, "bad.q8l");
    const std::string missing = (dir / "missing.q8l").string();
    // Each refusal exits with 1 and prints exactly its one line. RunQ8l merges the streams, so
    // which stream carries it is not tested.
    for (const auto& [scene, message] : std::vector<std::pair<std::string, std::string>>{
             {fifo, fifo + " is not a regular file\n"},
             {dir.string(), dir.string() + " is not a regular file\n"},
             {huge, huge + " is larger than 64 MiB\n"},
             {missing, "cannot read " + missing + "\n"},
             {bad, "Ошибка в " + bad + " (5)!\n"}}) {
        const ToolRun run = RunQ8l("thumbnail " + scene + " " + png);
        EXPECT_EQ(run.exitCode, 1) << scene;
        EXPECT_EQ(run.out, message);
    }
    // No refusal writes the thumbnail.
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST_F(Q8lInfo, ThumbnailTakesTheLibraryOnlyFromTheScenesFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "elsewhere");
    test::LibraryWriter lib;
    // The one material is emissive green, so whether the library was read changes the picture.
    lib.materials = {test::MaterialSpec{.emission = {0.f, 1.f, 0.f}}};
    lib.save((dir / "elsewhere" / "lib").string());
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    // The scene names the library by an absolute path outside the scene's folder.
    w.libraryName = (dir / "elsewhere" / "lib.iml").string();
    NodeRecord body = MakeRecord(1, kKindBrep);
    body.faceCount = 1;
    body.material = 1;
    w.item(body, test::BrepData({test::BoxFace({-0.5, 0, -0.5}, {0.5, 0.1, 0.5})}));
    const std::string scene = write(w, "scenes/scene.q8l");
    const std::string rendered = (dir / "rendered.png").string();
    const std::string thumb = (dir / "thumb.png").string();
    const auto thumbnail = [&] {
        const ToolRun run = RunQ8l("thumbnail " + scene + " " + thumb + " --size 32");
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return FileText(thumb);
    };

    // The render reads the library where the scene says; the thumbnail does not.
    ASSERT_EQ(RunQ8l("render " + scene + " -o " + rendered + " --size 32x32").exitCode, 0);
    const std::string withLibrary = FileText(rendered);
    const std::string withoutLibrary = thumbnail();
    // The thumbnail differs from the render, so it did not read the library from the named path.
    EXPECT_NE(withoutLibrary, withLibrary);

    // The same name beside the scene is read.
    lib.save((dir / "scenes" / "lib").string());
    // A library of the same name beside the scene makes the thumbnail match the render.
    EXPECT_EQ(thumbnail(), withLibrary);

    // One of its files leading out of the folder keeps the whole library out.
    fs::remove(dir / "scenes" / "lib.lbl");
    // save wrote lib.lbl with the library. Replacing it with a link out of the folder keeps the
    // whole library out, and the thumbnail is again the one without it.
    fs::create_symlink(dir / "elsewhere" / "lib.lbl", dir / "scenes" / "lib.lbl");
    EXPECT_EQ(thumbnail(), withoutLibrary);
}

TEST_F(Q8lInfo, FilesNamedByAThumbnailedSceneComeFromItsFolder) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "scenes" / "sub");
    fs::create_directories(dir / "elsewhere");
    for (const char* name : {"scenes/lib.iml", "scenes/sub/deep.iml", "elsewhere/far.iml"})
        std::ofstream(dir / name) << "x";
    fs::create_symlink(dir / "elsewhere" / "far.iml", dir / "scenes" / "link.iml");
    fs::create_symlink(dir / "scenes" / "lib.iml", dir / "scenes" / "near.iml");
    const std::string scene = (dir / "scenes" / "scene.q8l").string();
    const std::string lib = (dir / "scenes" / "lib.iml").string();
    // The thumbnail reads the scene as a document confined to its folder.
    CQ8OrviDoc doc;
    doc.SetPathName(scene);
    // Confinement limits ResolveScenePath to the scene's own folder.
    doc.ConfineToSceneFolder(true);
    // These cases fit taking only the name's last part, after a slash or backslash, and looking
    // for it in the scene's folder as a file. A link that leaves the folder, a subfolder, "..",
    // and the empty name give "". A link inside the folder resolves to the link's own path.
    for (const auto& [name, expected] : std::vector<std::pair<std::string, std::string>>{
             {"lib.iml", lib},
             {"C:\\Data\\lib.iml", lib},
             {(dir / "elsewhere" / "lib.iml").string(), lib},
             {(dir / "elsewhere" / "far.iml").string(), ""},
             {"../elsewhere/far.iml", ""},
             {"sub/deep.iml", ""},
             {"sub", ""},
             {"link.iml", ""},
             {"near.iml", (dir / "scenes" / "near.iml").string()},
             {"..", ""},
             {"", ""}})
        EXPECT_EQ(doc.ResolveScenePath(name), expected) << name;
}

}  // namespace
}  // namespace q8
