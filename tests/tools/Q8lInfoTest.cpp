/*
 * Runs the q8l tool's `info` command on scenes built with SceneWriter and checks its JSON output,
 * its error messages and its exit codes. RunQ8l starts the binary through a shell pipe and
 * collects everything it prints. The fixture gives each test a scratch directory, which TearDown
 * removes, and `write` saves a scene there and returns its path.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SceneWriter.h"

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
    // Appending 2>&1 sends error messages into the pipe too, so a failure's text lands in `out`.
    const std::string command = std::string(Q8L_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // If the pipe cannot be opened, the result keeps exitCode -1 and empty output.
    if (pipe == nullptr) return run;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    // A run that did not exit normally, such as one killed by a signal, also reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Q8lInfo : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("q8l-info-" + std::to_string(::getpid()));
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
    // The body is written between the group and closeGroup, so it becomes the group's child; the
    // text item comes after and sits at the top level.
    w.item(group)
        .item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}))
        .closeGroup()
        .item(MakeRecord(9, kKindText), test::TextData(1, 1, "\xCF\xF0\xE8\xE2\xE5\xF2 \"q\""));
    const ToolRun run = RunQ8l("info " + write(w, "scene.q8l"));
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Each fragment is searched for on its own, so key order elsewhere in the output does not
    // matter. The body is expected as hidden although only the group sets kFlagHidden.
    for (const char* expected : {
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
    // The message carries the id 42 of the failing record; a missing file gives 0.
    EXPECT_EQ(run.out, "Ошибка в " + bad + " (42)!\n");

    const std::string missing = (dir / "missing.q8l").string();
    run = RunQ8l("info " + missing);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Ошибка в " + missing + " (0)!\n");

    // An unknown command exits with 2 and prints the usage text, unlike the failures above, which
    // exit with 1.
    run = RunQ8l("frobnicate");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("usage:"), std::string::npos);
}

}  // namespace
}  // namespace q8
