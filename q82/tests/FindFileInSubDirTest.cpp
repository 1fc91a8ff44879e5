// SPDX-License-Identifier: MIT
// FindFileInSubDir: search order, patterns, long paths and link loops.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "q82.h"
#include "support/RecordFileWriter.h"

using namespace q82test;

namespace {

// A small tree where "both.dat" exists at the top and in sub, and a directory named "named.txt"
// shadows a file of that name two levels down, so the search must skip directories.
struct Tree {
    TempDir dir;
    Tree() {
        mkdir((dir / "sub").c_str(), 0700);
        mkdir((dir / "sub/deeper").c_str(), 0700);
        mkdir((dir / "named.txt").c_str(), 0700);  // a folder is never the file found
        write_file(dir / "top.txt", "t");
        write_file(dir / "sub/both.dat", "s");
        write_file(dir / "both.dat", "b");
        write_file(dir / "sub/deeper/only-deep.bin", "d");
        write_file(dir / "sub/deeper/named.txt", "n");
    }
};

std::string find(const std::string& path, const std::string& name) {
    char full[256];
    std::memset(full, 0, sizeof full);
    return FindFileInSubDir(path.c_str(), name.c_str(), full) == 1 ? std::string(full) : "<none>";
}

TEST(FindFileInSubDir, SearchesTheFolderBeforeItsSubfolders) {
    Tree t;
    const std::string p = t.dir.path();
    // Patterns come back as the folder where a match was found plus the pattern unchanged. For
    // example, "*.bin" matches only in sub/deeper, so that folder is prefixed. "sub" names only a
    // directory, so it is never found.
    const std::pair<std::string, std::string> cases[] = {
        {"both.dat", p + "both.dat"},
        {"only-deep.bin", p + "sub/deeper/only-deep.bin"},
        {"named.txt", p + "sub/deeper/named.txt"},
        {"*.bin", p + "sub/deeper/*.bin"},  // the pattern is returned as given
        {"to?.txt", p + "to?.txt"},
        {"[bt]*", p + "[bt]*"},
        {"TOP.TXT", "<none>"},  // names match by this platform's rules
        {"missing", "<none>"},
        {"sub", "<none>"},
    };
    for (const auto& [name, want] : cases) EXPECT_EQ(find(p, name), want) << name;
    // Searching from sub/ starts there, so its own both.dat is returned.
    EXPECT_EQ(find(p + "sub/", "both.dat"), p + "sub/both.dat");
}

TEST(FindFileInSubDir, RefusesBadArgumentsAndLongPaths) {
    Tree t;
    const std::string p = t.dir.path();
    EXPECT_EQ(find(p.substr(0, p.size() - 1), "top.txt"), "<none>");  // folder must end in "/"
    // A name containing a slash, or an empty name, is refused rather than searched for.
    EXPECT_EQ(find(p, "sub/both.dat"), "<none>");
    EXPECT_EQ(find(p, ""), "<none>");
    // 255 characters is the longest path accepted.
    const std::string pad(255 - p.size(), 'x');
    write_file(p + pad, "");
    write_file(p + pad + "y", "");
    EXPECT_EQ(find(p, pad), p + pad);
    EXPECT_EQ(find(p, pad + "y"), "<none>");
    // A folder path longer than the 256-byte buffer is refused outright.
    EXPECT_EQ(find(p + std::string(300, 'a') + "/", "x"), "<none>");
}

TEST(FindFileInSubDir, PatternFindsFilesWhoseOwnNamesWouldNotFit) {
    TempDir dir;
    const std::string p = dir.path();
    mkdir((p + "s").c_str(), 0700);
    // p + long_name is one character past the limit, and so is p + "s/" + long_name minus two.
    // Neither name can be returned, but short patterns that match them still can.
    const std::string long_name(256 - p.size(), 'L');  // p + long_name: 256 characters
    write_file(p + long_name, "");
    write_file(p + "s/" + long_name.substr(2), "");
    EXPECT_EQ(find(p, "L*"), p + "L*");
    EXPECT_EQ(find(p, long_name), "<none>");
    EXPECT_EQ(find(p, "L?*"), p + "L?*");
    EXPECT_EQ(find(p + "s/", "L*"), p + "s/L*");
}

TEST(FindFileInSubDir, DoesNotFollowLinksIntoLoops) {
    Tree t;
    const std::string p = t.dir.path();
    // One link points back at the root, which would loop if followed. The other, "jump", leads
    // into sub/deeper, yet the result still names the real sub/deeper path.
    ASSERT_EQ(symlink(p.c_str(), (p + "sub/loop").c_str()), 0);
    ASSERT_EQ(symlink((p + "sub/deeper").c_str(), (p + "jump").c_str()), 0);
    EXPECT_EQ(find(p, "nowhere"), "<none>");
    EXPECT_EQ(find(p, "only-deep.bin"), p + "sub/deeper/only-deep.bin");
}

TEST(FindFileInSubDir, SkipsSubfoldersWhosePathsWouldBeTooLong) {
    TempDir dir;
    std::string deep = dir.path();
    // Nests 10-character folders until the path reaches at least 240 characters. Each step adds
    // 11, so the path ends below 251. The file f is expected only if deep + "f" fits in 255
    // characters.
    while (deep.size() < 240) {
        deep += "dddddddddd/";
        mkdir(deep.c_str(), 0700);
    }
    write_file(deep + "f", "");
    EXPECT_EQ(find(dir.path(), "f"), deep.size() + 1 <= 255 ? deep + "f" : "<none>");
    // A 30-character folder pushes deep + "eee.../g" past 255 characters. The search must skip
    // that subfolder and report no match rather than fail.
    mkdir((deep + "eeeeeeeeeeeeeeeeeeeeeeeeeeeeee").c_str(), 0700);
    write_file(deep + "eeeeeeeeeeeeeeeeeeeeeeeeeeeeee/g", "");
    EXPECT_EQ(find(dir.path(), "g"), "<none>");
}

}  // namespace
