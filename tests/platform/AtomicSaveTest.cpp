// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "TempDir.h"
#include "platform/AtomicSave.h"
#include "platform/FileBytes.h"

namespace q8 {
namespace {

using test::TempDir;

// Returns the whole file as bytes. A missing file gives an empty string.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next call.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The lambda keeps its own copy of the text, so it stays valid after the argument is gone. It
// passes on what WriteFully reports.
FileContentWriter Text(const std::string& text) {
    return [text](int fd) { return WriteFully(fd, text.data(), text.size()); };
}

// A process id that is no longer in use.
pid_t DeadProcessId() {
    // The child exits at once, and waitpid reaps it so that its id is no longer in use.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicSave, ReplacesTheTargetWholeAndKeepsItsPermissions) {
    TempDir dir;
    const std::string target = dir.file("out.bin");
    ASSERT_TRUE(SaveFileAtomically(target, Text("first")));
    EXPECT_EQ(Read(target), "first");
    // The second save must carry over these 0640 bits, and the single entry left shows that no
    // temporary remains.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(SaveFileAtomically(target, Text("second")));
    EXPECT_EQ(Read(target), "second");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(AtomicSave, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string target = dir.file("out.bin");
    Write(target, "old");
    // The writer puts four bytes into the temporary and then reports failure. The save must fail
    // and leave "old" and nothing else.
    EXPECT_FALSE(SaveFileAtomically(target, [](int fd) { return WriteFully(fd, "half", 4) && false; }));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(dir.entryCount(), 1u);
}

// The system's text for an errno value, which is what the save is expected to give as its reason.
std::string SystemText(int error) {
    return std::generic_category().message(error);
}

// Every way a save fails keeps what was at the target and says why. The
// cases fail for the superuser too, who may write where the bits forbid it.
TEST(AtomicSave, FailuresKeepTheTargetAndSayWhy) {
    TempDir dir;
    const std::string file = dir.file("out.bin");
    const std::string readOnly = dir.file("locked.bin");
    const std::string folder = dir.file("folder.bin");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* what;
        std::string target;
        FileContentWriter write;
        std::string reason;
    };
    const Case cases[] = {
        {"a folder that does not exist", dir.file("missing/out.bin"), Text("new"), SystemText(ENOENT)},
        {"a path that is a folder", folder, Text("new"), SystemText(EISDIR)},
        {"a read-only file", readOnly, Text("new"), "файл только для чтения"},
        // A full disk fails the write the same way.
        {"a write that fails", file,
         [](int) {
             // The writer sets errno and fails. The expected reason is ENOSPC's text, so the save
             // takes its reason from errno as the writer left it.
             errno = ENOSPC;
             return false;
         },
         SystemText(ENOSPC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same contents and modes, since a case that wrongly succeeded
        // would have changed them.
        Write(file, "old");
        Write(readOnly, "old");
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
        std::string reason;
        EXPECT_FALSE(SaveFileAtomically(c.target, c.write, &reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(Read(file), "old");
        EXPECT_EQ(Read(readOnly), "old");
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        // The three entries are out.bin, locked.bin and folder.bin.
        EXPECT_EQ(dir.entryCount(), 3u);  // no temporary left
        // Restores write permission so that the next case's Write can replace the read-only file's
        // contents.
        ASSERT_EQ(::chmod(readOnly.c_str(), 0644), 0);
    }
}

TEST(AtomicSave, ACopyOfAnUnreadableFileNamesTheSource) {
    TempDir dir;
    const std::string target = dir.file("copy.bin");
    Write(target, "old");
    std::string reason;
    EXPECT_FALSE(CopyFileAtomically(dir.file("gone.bin"), target, &reason));
    // The reason names the source, then ": " and the system's text. SaveFailedMessage puts a line
    // naming the target before it.
    EXPECT_EQ(reason, dir.file("gone.bin") + ": " + SystemText(ENOENT));
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(SaveFailedMessage(target, reason), "Не удалось записать файл " + target + ":\n" + reason);
}

TEST(AtomicSave, WritesNeverGoThroughALinkPlantedAtATemporaryName) {
    TempDir dir;
    const std::string target = dir.file("out.bin");
    const std::string victim = dir.file("victim");
    Write(victim, "keep");
    // Links at every name this process could pick for its temporary file.
    const std::string prefix = TemporaryFilePrefix(target) + std::to_string(::getpid()) + "-";
    // With every counter value taken by a link, the save must fail without writing through any of
    // them and without creating the target.
    for (int n = 0; n < 2000; ++n)
        ASSERT_EQ(::symlink(victim.c_str(), (prefix + std::to_string(n)).c_str()), 0);
    EXPECT_FALSE(SaveFileAtomically(target, Text("new")));
    EXPECT_EQ(Read(victim), "keep");
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(AtomicSave, LinkAtTheTargetKeepsPointingAtTheReplacedFile) {
    TempDir dir;
    const std::string real = dir.file("real.bin");
    const std::string link = dir.file("link.bin");
    Write(real, "old");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // Saving through the link replaces the file it points to, and the link itself stays a link.
    ASSERT_TRUE(SaveFileAtomically(link, Text("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(real), "new");
}

TEST(AtomicSave, TemporariesOfKilledSavesAreRemovedAndLiveOnesKept) {
    TempDir dir;
    const std::string target = dir.file("a.lvp");
    // Temporaries are named by prefix, process id, "-" and a counter. The stale name carries a
    // dead id and the live one the parent's. The foreign name does not follow the pattern, so only
    // the stale one may be removed.
    const std::string stale = TemporaryFilePrefix(target) + std::to_string(DeadProcessId()) + "-0";
    const std::string live = TemporaryFilePrefix(target) + std::to_string(::getppid()) + "-0";
    const std::string foreign = dir.file("a.lvp.tmp123_0");  // not of our naming
    for (const std::string& name : {stale, live, foreign}) Write(name, "x");
    ASSERT_TRUE(SaveFileAtomically(target, Text("new")));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

}  // namespace
}  // namespace q8
