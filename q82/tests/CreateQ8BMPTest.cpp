// SPDX-License-Identifier: MIT
// CreateQ8BMP: the preview picture as a 1470-byte monochrome bitmap.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "q82.h"
#include "support/FileSizeLimit.h"
#include "support/RecordFileWriter.h"

using namespace q82test;

namespace {

// Builds a 1144-byte picture, 13 bytes for each of 88 rows. Each byte depends on its position, so
// a row copied from the wrong place shows up as a mismatch; for example, byte 13 is 13*7 + 1 = 92.
std::vector<uint8_t> picture() {
    std::vector<uint8_t> pic(1144);
    for (size_t i = 0; i < pic.size(); ++i) pic[i] = static_cast<uint8_t>(i * 7 + i / 13);
    return pic;
}

// A complete record file with a title, the picture, one string attribute and one record. The
// property version defaults to 172, which the converter accepts; the failure test passes 171 to
// get a file that is refused.
RecordFile with_picture(uint8_t prop_version = 172) {
    RecordFile f;
    f.prop_version = prop_version;
    f.title = "T";
    f.picture = picture();
    f.attributes = {{"A", 0, {str("a")}}};
    f.records = {{{1, 2}}};
    return f;
}

TEST(CreateQ8BMP, WritesTheBitmapByteForByte) {
    TempDir dir;
    with_picture().write(dir / "m.q8");
    // CreateQ8BMP returns 1 when the bitmap was written and 0 otherwise, as the other tests rely
    // on.
    ASSERT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 1);
    const std::string bmp = read_file(dir / "p.bmp");
    // 1470 is the 62-byte header plus 88 rows of 16 bytes (62 + 1408).
    ASSERT_EQ(bmp.size(), 1470u);

    // The header field by field.
    // clang-format off
    const unsigned char head[62] = {
        'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,         // file header, size left 0
        40, 0, 0, 0, 104, 0, 0, 0, 88, 0, 0, 0, 1, 0, 1, 0,  // info: 104 x 88, 1 plane, 1 bit
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // no compression, sizes, resolution
        2, 0, 0, 0, 2, 0, 0, 0,                              // two colours
        255, 255, 255, 0, 0, 0, 0, 0};                       // white, black
    // clang-format on
    EXPECT_EQ(bmp.substr(0, 62), std::string(reinterpret_cast<const char*>(head), 62));

    const std::vector<uint8_t> pic = picture();
    // Bitmap row 0 must hold picture row 87, so the rows are reversed. Each 13-byte row is padded
    // with zeros to 16 bytes, the next multiple of four.
    for (int row = 0; row < 88; ++row) {  // bottom-up, 13 bytes and 3 zero bytes a row
        std::string want(reinterpret_cast<const char*>(&pic[13 * (87 - row)]), 13);
        want.append(3, '\0');
        EXPECT_EQ(bmp.substr(62 + 16 * row, 16), want) << row;
    }
}

TEST(CreateQ8BMP, WritesNoFileWithoutAPicture) {
    RecordFile no_picture = with_picture();
    // Without the optional picture, the file is written with no picture at all, and the converter
    // must refuse it.
    no_picture.picture.reset();
    std::string truncated = with_picture().bytes();
    // The summed lengths give a file of 1013 bytes, which ends before the 1144 picture bytes are
    // complete.
    truncated.resize(7 + 1 + 1 + 2 + 1 + 1 + 1000);  // inside the picture
    const std::pair<const char*, std::string> cases[] = {
        {"property version 171", with_picture(171).bytes()},
        {"no picture flag", no_picture.bytes()},
        {"picture cut short", truncated},
        {"not a record file", std::string(2000, 'x')},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TempDir dir;
        write_file(dir / "m.q8", bytes);
        EXPECT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 0);
        // access failing shows that no bitmap was left behind, not even an empty or partial one.
        EXPECT_EQ(access((dir / "p.bmp").c_str(), F_OK), -1);
    }
}

TEST(CreateQ8BMP, BitmapThatCannotBeWrittenWholeIsReportedAndRemoved) {
    TempDir dir;
    with_picture().write(dir / "m.q8");
    {
        // The limit lasts only for this block, so the later access check and TempDir cleanup run
        // without it; 1000 bytes is below the 1470 the bitmap needs.
        FileSizeLimit limit(1000);  // the write-back at close stops short of 1470 bytes
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 0);
    }
    EXPECT_EQ(access((dir / "p.bmp").c_str(), F_OK), -1);
}

TEST(CreateQ8BMP, FailedWriteKeepsTheOldBitmapAndLeavesNoTemporaryFile) {
    TempDir dir;
    with_picture().write(dir / "m.q8");
    // An existing bitmap that the failed write must leave exactly as it was.
    write_file(dir / "p.bmp", "old bitmap");
    {
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 0);
    }
    EXPECT_EQ(read_file(dir / "p.bmp"), "old bitmap");
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++entries;
    }
    // Only m.q8 and p.bmp remain, so the temporary file of the failed write was removed as well.
    EXPECT_EQ(entries, 2u);
}

// A writer killed between creating its temporary file and renaming it
// leaves the file behind; the next bitmap written there takes it away.
TEST(CreateQ8BMP, RemovesTemporariesOfDeadWritersOnly) {
    TempDir dir;
    with_picture().write(dir / "m.q8");
    // The child exits at once and is reaped by waitpid, so its pid then names a process that is
    // gone, while getpid names one that is running.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child), alive = std::to_string(getpid());
    // Of these four names, only the first (right target, pid of the dead child) may be removed. A
    // live writer's file, a suffix that is not a pid, and a temporary of another target must all
    // survive.
    const std::string names[] = {"p.bmp.q82tmp-" + dead + "-0",   // gone
                                 "p.bmp.q82tmp-" + alive + "-7",  // may still be written
                                 "p.bmp.q82tmp-notapid",          // not of our naming
                                 "o.bmp.q82tmp-" + dead + "-0"};  // another target's
    for (const std::string& name : names) write_file(dir / name, "partial");

    ASSERT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / names[0]));
    // Entries 1 to 3 must still exist after the successful write.
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(std::filesystem::exists(dir / names[i])) << names[i];
}

TEST(CreateQ8BMP, ReplacesALinkPlantedAtTheNameInsteadOfWritingThroughIt) {
    TempDir dir;
    with_picture().write(dir / "m.q8");
    write_file(dir / "victim", "keep me");
    // p.bmp is planted as a symbolic link to victim; a successful conversion must replace the link
    // itself.
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "p.bmp").c_str()), 0);
    ASSERT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 1);
    // The link's target keeps its contents, while the name now holds the full bitmap.
    EXPECT_EQ(read_file(dir / "victim"), "keep me");
    EXPECT_EQ(read_file(dir / "p.bmp").size(), 1470u);
}

TEST(CreateQ8BMP, OemFileAndNewerPropertyVersionsWork) {
    TempDir dir;
    // A property version of 250, above 172, is accepted, and so is an OEM-encoded file.
    RecordFile f = with_picture(250);
    f.encoding = Encoding::Oem;
    f.write(dir / "m.q8");
    ASSERT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "p.bmp").c_str()), 1);
    EXPECT_EQ(read_file(dir / "p.bmp").size(), 1470u);
    // A target inside a directory that does not exist gives 0.
    EXPECT_EQ(CreateQ8BMP((dir / "m.q8").c_str(), (dir / "no-such-dir/p.bmp").c_str()), 0);
}

}  // namespace
