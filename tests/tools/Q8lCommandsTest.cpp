#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneWriter.h"
#include "navigation/VectorView.h"
#include "navigation/ViewpointFile.h"

namespace q8 {
namespace {

using test::MakeRecord;
using test::SceneWriter;

struct ToolRun {
    int exitCode = -1;
    std::string out;  // standard output and error together
};

ToolRun RunQ8l(const std::string& args) {
    ToolRun run;
    // The GL driver's own allocations outlive the process: they are suppressed by its library names.
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(Q8_LSAN_SUPPRESSIONS) +
                                ":print_suppressions=0 " + std::string(Q8L_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Q8lInfo : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8l-info-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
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
    group.flags = kFlagHidden;
    w.item(group)
        .item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}))
        .closeGroup()
        .item(MakeRecord(9, kKindText), test::TextData(1, 1, "\xCF\xF0\xE8\xE2\xE5\xF2 \"q\""));
    const ToolRun run = RunQ8l("info " + write(w, "scene.q8l"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (
        const char* expected : {
            R"("header":{"signature":"Q8ORVI","stamp":"efcdab8967452301"})",
            R"("extents":{"min":[0,0,0],"max":[0,0,2],"scale":2,"view_angle_tangent":0.5})",
            R"("up":[0,0,1])",
            R"("lamps":[{"on":false,"cutoff":30,"colour":[1,0,0])",
            R"("library":"Мат.iml")",
            R"("object_count":3,"triangles":12)",
            R"("tree":{"id":-1,"kind":0,"children":[{"id":5,"kind":0,"hidden":true,"material":0,"children":[{"id":8,"kind":7,"hidden":true,"material":3,"triangles":12}]})",
            R"({"id":9,"kind":10,"hidden":false,"material":0,"text":"Привет \"q\""})",
        })
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\nin\n" << run.out;
}

TEST_F(Q8lInfo, FailuresGiveTheMessageAndExitCodes) {
    SceneWriter w;
    w.item(MakeRecord(42, kKindSpline), test::IntData(0)).tag(99);
    const std::string bad = write(w, "bad.q8l");
    ToolRun run = RunQ8l("info " + bad);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + bad + " (42)!\n");

    const std::string missing = (dir / "missing.q8l").string();
    run = RunQ8l("info " + missing);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + missing + " (0)!\n");

    run = RunQ8l("frobnicate");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("usage:"), std::string::npos);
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
    EXPECT_EQ(head.substr(1, 3), "PNG");
    const auto be32 = [&head](std::size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), 64u);
    EXPECT_EQ(be32(20), 48u);

    for (const std::string& bad : {"render " + scene, "render " + scene + " -o " + png + " --size 0x10",
                                   "render " + scene + " -o " + png + " --size 64", "render -o " + png}) {
        run = RunQ8l(bad);
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.out.find("usage: q8l render"), std::string::npos) << bad;
    }

    SceneWriter broken;
    broken.item(MakeRecord(5, kKindSpline), test::IntData(0)).tag(77);
    const std::string bad = write(broken, "bad.q8l");
    run = RunQ8l("render " + bad + " -o " + png);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + bad + " (5)!\n");
}

TEST_F(Q8lInfo, RenderFromAStoredViewpointOrAStandardView) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    const std::string scene = write(w, "scene.q8l");
    const std::string png = (dir / "out.png").string();
    const std::string lvp = (dir / "views.lvp").string();
    ViewpointList list;
    LensState lens{45, 0.01, 10, 0, 0};
    RecordInitialViewpoint(list, {0, -1, 0}, {0, 0, 0}, {0, 0, 1}, lens);
    RememberViewpoint(list, {0, -2, 0}, {0, 0, 0}, {0, 0, 1}, lens);
    ASSERT_TRUE(WriteViewpointFile(lvp, list));

    const std::string base = "render " + scene + " -o " + png + " --size 32x24 ";
    EXPECT_EQ(RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 2").exitCode, 0);
    EXPECT_EQ(RunQ8l(base + "--standard-view 7").exitCode, 0);
    const ToolRun beyond = RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 3");
    EXPECT_EQ(beyond.exitCode, 1);
    EXPECT_NE(beyond.out.find("holds 2 viewpoints"), std::string::npos) << beyond.out;
    for (const std::string& bad :
         {base + "--viewpoint 1", base + "--viewpoints " + lvp, base + "--standard-view 8",
          base + "--viewpoints " + lvp + " --viewpoint 0",
          base + "--viewpoints " + lvp + " --viewpoint 1 --standard-view 2"})
        EXPECT_EQ(RunQ8l(bad).exitCode, 2) << bad;
    std::ofstream(lvp, std::ios::binary) << "not a viewpoint file";
    const ToolRun badFile = RunQ8l(base + "--viewpoints " + lvp + " --viewpoint 1");
    EXPECT_EQ(badFile.exitCode, 1);
    EXPECT_EQ(badFile.out, "Неверныйй формат файла векторов!\n");
}

}  // namespace
}  // namespace q8
