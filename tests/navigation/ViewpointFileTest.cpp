// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "ViewpointTestFiles.h"
#include "navigation/ViewpointFile.h"

namespace q8 {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::SameRecords;
using test::SampleList;
using test::TempDir;
using test::ViewpointFileBytes;
using test::WriteBytes;

// Reads a value of type T at a byte offset. memcpy avoids an unaligned or type-punned read from
// the byte buffer.
template <class T>
T At(const Bytes& b, std::size_t offset) {
    T v;
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

// True when every byte in the half-open range [from, to) is zero.
bool AllZero(const Bytes& b, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (b[i] != 0) return false;
    }
    return true;
}

// The file is an 88-byte header followed by one 144-byte record per viewpoint: 88 + 3 × 144 = 520.
TEST(ViewpointFile, ThreeViewpointsGiveTheHeaderAndRecordsInListOrder) {
    TempDir dir;
    const ViewpointList list = SampleList(3);
    ASSERT_TRUE(WriteViewpointFile(dir.file("a.lvp"), list));

    const Bytes b = ReadBytes(dir.file("a.lvp"));
    ASSERT_EQ(b.size(), 520u);
    // Comparing 13 bytes covers the 12-character magic together with its NUL. Bytes 13 to 15 are
    // zero padding.
    EXPECT_EQ(std::memcmp(b.data(), "ORVILVP_V1.0", 13), 0);
    EXPECT_TRUE(AllZero(b, 13, 16));
    // Offset 16 holds 1 and offset 20 holds the record count, both as 32-bit integers. The rest of
    // the header up to byte 88 is zero.
    EXPECT_EQ(At<int32_t>(b, 16), 1);
    EXPECT_EQ(At<int32_t>(b, 20), 3);
    EXPECT_TRUE(AllZero(b, 24, 88));
    // Records are written byte for byte as they sit in memory, so the file region equals the
    // list's own storage.
    EXPECT_EQ(std::memcmp(b.data() + 88, list.data(), 3 * 144), 0);
    // Spot-check the record layout: the second record's eye x and vertical shift.
    EXPECT_EQ(At<double>(b, 88 + 144 + 32), 1.0);
    EXPECT_EQ(At<double>(b, 88 + 144 + 136), -0.002);
    // Each record begins with its NUL-terminated name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 88 + 144), "vp1");
}

TEST(ViewpointFile, RoundTripKeepsEveryByteOfEveryRecord) {
    TempDir dir;
    ViewpointList list = SampleList(4);
    // A name filling all 32 bytes, as a foreign file might hold, survives as it is.
    std::memset(list[2].name, 'x', sizeof list[2].name);
    ASSERT_TRUE(WriteViewpointFile(dir.file("a.lvp"), list));
    // The target list starts non-empty, which shows that a read replaces its contents rather than
    // appending.
    ViewpointList loaded = SampleList(1);
    ASSERT_EQ(ReadViewpointFile(dir.file("a.lvp"), loaded), ViewpointFileResult::Ok);
    EXPECT_TRUE(SameRecords(loaded, list));
}

TEST(ViewpointFile, EmptyListAndCountZero) {
    TempDir dir;
    // An empty list writes the header alone, 88 bytes, and reading that file empties the target
    // list.
    ASSERT_TRUE(WriteViewpointFile(dir.file("a.lvp"), {}));
    EXPECT_EQ(ReadBytes(dir.file("a.lvp")).size(), 88u);
    ViewpointList loaded = SampleList(2);
    ASSERT_EQ(ReadViewpointFile(dir.file("a.lvp"), loaded), ViewpointFileResult::Ok);
    EXPECT_TRUE(loaded.empty());
}

// Files that are not viewpoint files leave the caller's list untouched.
TEST(ViewpointFile, RejectsWhatIsNotAViewpointFile) {
    const ViewpointList two = SampleList(2);
    const Bytes good = ViewpointFileBytes("ORVILVP_V1.0", 2, two);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"other magic", ViewpointFileBytes("Q8ORVI_ENV", 2, two)},
        {"magic followed by more text before 13", ViewpointFileBytes("ORVILVP_V1.0X", 2, two)},
        {"magic followed by text up to 16", ViewpointFileBytes("ORVILVP_V1.0XYZ", 2, two)},
        {"magic cut short", Bytes(good.begin(), good.begin() + 11)},
        {"empty file", {}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.file("bad.lvp"), c.bytes);
        ViewpointList list = SampleList(1);
        // The path reader and the byte parser must agree on every case. In each case the list
        // keeps its one sample record.
        EXPECT_EQ(ReadViewpointFile(dir.file("bad.lvp"), list), ViewpointFileResult::BadFormat);
        EXPECT_EQ(ParseViewpointFile(c.bytes, list), ViewpointFileResult::BadFormat);
        EXPECT_TRUE(SameRecords(list, SampleList(1)));
    }
}

// The header is read into a zeroed buffer: the magic alone (its NUL may be
// cut off too) announces no records, and so does a count below one. Such a
// file empties the list.
TEST(ViewpointFile, ShortHeaderOrCountBelowOneEmptiesTheList) {
    const ViewpointList two = SampleList(2);
    const Bytes good = ViewpointFileBytes("ORVILVP_V1.0", 2, two);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"negative count", ViewpointFileBytes("ORVILVP_V1.0", -1, two)},
        {"most negative count", ViewpointFileBytes("ORVILVP_V1.0", INT32_MIN, two)},
        {"header cut before its end", Bytes(good.begin(), good.begin() + 87)},
        {"header cut inside the count", Bytes(good.begin(), good.begin() + 21)},
        {"magic without its NUL", Bytes(good.begin(), good.begin() + 12)},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(dir.file("short.lvp"), c.bytes);
        ViewpointList list = SampleList(1);
        // Unlike a wrong magic, these files report Ok.
        EXPECT_EQ(ReadViewpointFile(dir.file("short.lvp"), list), ViewpointFileResult::Ok);
        EXPECT_TRUE(list.empty());
        list = SampleList(1);
        EXPECT_EQ(ParseViewpointFile(c.bytes, list), ViewpointFileResult::Ok);
        EXPECT_TRUE(list.empty());
    }
}

// The magic is compared as a NUL-terminated string: the padding after its
// NUL and the version are not checked.
TEST(ViewpointFile, PaddingAndVersionAreNotChecked) {
    Bytes b = ViewpointFileBytes("ORVILVP_V1.0", 1, SampleList(1));
    // Byte 13 is padding after the magic's NUL and byte 16 is the version field. Changing both
    // still loads.
    b[13] = 'Y';
    b[16] = 7;
    TempDir dir;
    WriteBytes(dir.file("a.lvp"), b);
    ViewpointList loaded;
    ASSERT_EQ(ReadViewpointFile(dir.file("a.lvp"), loaded), ViewpointFileResult::Ok);
    EXPECT_TRUE(SameRecords(loaded, SampleList(1)));
}

// A count beyond the bytes present keeps the whole records that are there
// and allocates nothing for the rest.
TEST(ViewpointFile, CountBeyondTheFileKeepsTheWholeRecordsPresent) {
    const ViewpointList three = SampleList(3);
    TempDir dir;
    // INT32_MAX shows the count is not used to size the list before the bytes are seen.
    for (const int32_t count : {5, INT32_MAX}) {
        SCOPED_TRACE(count);
        Bytes b = ViewpointFileBytes("ORVILVP_V1.0", count, three);
        // 520 - 100 leaves 420 bytes: the header and two whole records (88 + 288 = 376), plus 44
        // bytes of the third record, which is dropped.
        b.resize(b.size() - 100);  // the third record cut in its middle
        WriteBytes(dir.file("cut.lvp"), b);
        ViewpointList loaded;
        ASSERT_EQ(ReadViewpointFile(dir.file("cut.lvp"), loaded), ViewpointFileResult::Ok);
        EXPECT_TRUE(SameRecords(loaded, SampleList(2)));
        loaded.clear();
        ASSERT_EQ(ParseViewpointFile(b, loaded), ViewpointFileResult::Ok);
        EXPECT_TRUE(SameRecords(loaded, SampleList(2)));
    }
    // A count below the records present reads only that many.
    WriteBytes(dir.file("more.lvp"), ViewpointFileBytes("ORVILVP_V1.0", 1, three));
    ViewpointList loaded;
    ASSERT_EQ(ReadViewpointFile(dir.file("more.lvp"), loaded), ViewpointFileResult::Ok);
    EXPECT_TRUE(SameRecords(loaded, SampleList(1)));
}

TEST(ViewpointFile, UnreadablePathsAreNotFormatErrors) {
    TempDir dir;
    ViewpointList list = SampleList(1);
    EXPECT_EQ(ReadViewpointFile(dir.file("missing.lvp"), list), ViewpointFileResult::CannotOpen);
    // A directory path also gives CannotOpen.
    EXPECT_EQ(ReadViewpointFile(dir.path().string(), list), ViewpointFileResult::CannotOpen);
    EXPECT_TRUE(SameRecords(list, SampleList(1)));
    // Writing into a missing directory returns false.
    EXPECT_FALSE(WriteViewpointFile(dir.file("no/such/folder.lvp"), list));
}

TEST(ViewpointFile, SaveReplacesTheFileAndLeavesNoTemporary) {
    TempDir dir;
    ASSERT_TRUE(WriteViewpointFile(dir.file("a.lvp"), SampleList(5)));
    ASSERT_TRUE(WriteViewpointFile(dir.file("a.lvp"), SampleList(1)));
    // The second, shorter write leaves nothing of the first file behind, only 88 + 144 bytes.
    EXPECT_EQ(ReadBytes(dir.file("a.lvp")).size(), 88u + 144u);
    // One entry means no temporary file is left next to the target.
    EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ViewpointFile, SaveThroughALinkReplacesTheLinkedFile) {
    TempDir dir;
    WriteBytes(dir.file("real.lvp"), {1, 2, 3});
    // After the save the link is still a link, and the file it points to holds the new content.
    std::filesystem::create_symlink(dir.file("real.lvp"), dir.file("link.lvp"));
    ASSERT_TRUE(WriteViewpointFile(dir.file("link.lvp"), SampleList(2)));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.lvp")));
    EXPECT_EQ(ReadBytes(dir.file("real.lvp")).size(), 88u + 2 * 144u);
}

// A save that fails while writing (here: the file size limit) keeps the old file.
TEST(ViewpointFile, FailedSaveLeavesThePreviousFileUntouched) {
    TempDir dir;
    const Bytes old = ViewpointFileBytes("ORVILVP_V1.0", 1, SampleList(1));
    WriteBytes(dir.file("a.lvp"), old);

    // The current file size limit is kept so it can be restored after the write.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 300 bytes is below the 520 that a three-record file needs, so the write fails partway.
    small.rlim_cur = 300;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are restored right after the write, so the checks and any later
    // tests run without them.
    const bool written = WriteViewpointFile(dir.file("a.lvp"), SampleList(3));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(dir.file("a.lvp")), old);
    EXPECT_EQ(dir.entryCount(), 1u);
}

}  // namespace
}  // namespace q8
