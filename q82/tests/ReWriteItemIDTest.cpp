// SPDX-License-Identifier: MIT
// ReWriteItemID patches one value entry in place and nothing else.
#include <gtest/gtest.h>

#include "q82.h"
#include "support/FileSizeLimit.h"
#include "support/RecordFileWriter.h"
#include "support/RecordReader.h"

using namespace q82test;

namespace {

// Two attributes: Code with two string values and Mass with one number value, plus a single
// record. The version parameter lets each test write the same content under a different header
// version.
RecordFile catalogue(Encoding e = Encoding::Ansi, int version = 13622) {
    RecordFile f;
    f.encoding = e;
    f.version = version;
    f.attributes = {{"Code", 0, {str("A-100"), str("B-200")}}, {"Mass", 1, {num(10.0)}}};
    f.records = {{{1, 3}, {4, 5}}};
    return f;
}

TEST(ReWriteItemID, OverwritesTheEntryInPlace) {
    // Every supported version must be patched identically.
    for (int version : {13619, 13620, 13622}) {
        SCOPED_TRACE(version);
        TempDir dir;
        const RecordFile f = catalogue(Encoding::Ansi, version);
        f.write(dir / "m.q8");
        const std::string before = read_file(dir / "m.q8");

        // value_no(0, 1) is the running number of "B-200". Only that entry may change.
        ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(0, 1), "C-300"), 1);
        const std::string after = read_file(dir / "m.q8");
        ASSERT_EQ(after.size(), before.size());
        const size_t at = before.find("B-200");
        EXPECT_EQ(after.substr(0, at), before.substr(0, at));
        // Six bytes change: the five letters of "C-300" and its terminating zero, which overwrites
        // B-200's own zero.
        EXPECT_EQ(after.substr(at, 6), std::string("C-300", 6));  // the entry's zero too
        EXPECT_EQ(after.substr(at + 6), before.substr(at + 6));

        const std::string mass = num(12.5);
        // A number is patched by passing the raw bytes produced by num(12.5); RecordReader then
        // reads both patched values back.
        ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(1, 0), mass.data()), 1);
        RecordReader r(dir / "m.q8", {{"code", 0, 20}, {"mass", 1, 0}});
        ASSERT_EQ(r.next(), 1);
        EXPECT_EQ(r.text(0), "C-300");
        EXPECT_EQ(r.num(1), 12.5);
    }
}

TEST(ReWriteItemID, PatchesEntriesLyingAcrossTheWindowEnd) {
    // Comments of 0..9 bytes move the 10-byte value entries through every
    // position relative to offset 8192, where the first window ends.
    const size_t window = 8192;
    for (size_t shift = 0; shift < 10; ++shift) {
        RecordFile f;
        Attribute codes{"Code", 0, {}, std::string(shift, 'c')};
        for (int v = 0; v < 1000; ++v) codes.values.push_back(str(std::to_string(100000 + v)));
        f.attributes = {codes};
        f.records = {{{1, 2}}};
        const std::string before = f.bytes();
        for (size_t v = 0; v < codes.values.size(); ++v) {
            const size_t at = before.find(codes.values[v]);
            // Keeps only entries whose 7 bytes (six digits and a zero) reach offset 8192, meaning
            // at <= 8192 <= at + 7. An entry at 8190 is tried; one at 8180 is skipped.
            if (at > window || at + 7 < window) continue;
            SCOPED_TRACE(testing::Message() << "shift " << shift << ", entry at " << at);
            TempDir dir;
            write_file(dir / "m.q8", before);
            ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(0, v), "ZYXWVU"), 1);
            std::string want = before;
            // The expected file differs only in the entry's seven bytes, the six letters plus the
            // zero.
            want.replace(at, 7, std::string("ZYXWVU", 7));
            EXPECT_EQ(read_file(dir / "m.q8"), want);
        }
    }
}

TEST(ReWriteItemID, WritesNothingWhenTheEntryIsNotFound) {
    TempDir dir;
    const RecordFile f = catalogue();
    f.write(dir / "m.q8");
    const std::string before = read_file(dir / "m.q8");
    // The rest of the 300-byte array is zero, so any stray write of this value would still show as
    // changed bytes.
    const char val[300] = "XXXXXXXXXXXXXXXX";
    // Two definition numbers, one past the last value, zero and a negative number are all tried;
    // none names a value entry, so each call returns 0 and leaves the file byte-identical.
    for (int32_t id : {f.def_no(0), f.def_no(1), f.value_no(1, 0) + 1, 0, -3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(ReWriteItemID((dir / "m.q8").c_str(), id, val), 0);
        EXPECT_EQ(read_file(dir / "m.q8"), before);
    }
    EXPECT_EQ(ReWriteItemID((dir / "missing").c_str(), 2, val), 0);
}

TEST(ReWriteItemID, LongEntriesAreBoundByTheFileAlone) {
    TempDir dir;
    RecordFile f = catalogue();
    // Each length counts the entry's terminating zero. At 20000 bytes, the entry crosses several
    // 8192-byte windows.
    for (std::size_t length : {257u, 258u, 20000u}) {  // the last spans several windows
        SCOPED_TRACE(length);
        f.attributes[0].values[0] = str(std::string(length - 1, 'q'));  // and its zero
        f.write(dir / "m.q8");
        const std::string before = read_file(dir / "m.q8");
        const std::string val(length, 'Z');
        // Running number 2 is the first value entry. The replacement is as long as the whole
        // entry, zero included, and must be written with no cap of its own.
        ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), 2, val.data()), 1);
        std::string want = before;
        want.replace(before.find(std::string(length - 1, 'q')), length, val);
        EXPECT_EQ(read_file(dir / "m.q8"), want);
    }
}

TEST(ReWriteItemID, RefusesEntriesThatLeaveTheFile) {
    TempDir dir;
    const std::string val(300, 'Z');

    // Cut inside the entry's bytes: the file must not grow.
    const std::string cut = catalogue().bytes();
    // The file ends two bytes into "A-100", so writing the 300-byte value would have to extend the
    // file.
    write_file(dir / "cut.q8", cut.substr(0, cut.find("A-100") + 2));
    EXPECT_EQ(ReWriteItemID((dir / "cut.q8").c_str(), 2, val.data()), 0);
    // The cut file must not have grown or changed.
    EXPECT_EQ(read_file(dir / "cut.q8"), cut.substr(0, cut.find("A-100") + 2));
}

TEST(ReWriteItemID, FailedWriteBackIsReported) {
    TempDir dir;
    const RecordFile f = catalogue();
    f.write(dir / "m.q8");
    const std::string before = read_file(dir / "m.q8");
    {
        // The size limit sits exactly at B-200's offset, so the patch cannot be written at all.
        // The call must report 0, and the file must stay unchanged.
        FileSizeLimit limit(before.find("B-200"));  // the patched bytes cannot reach the file
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(0, 1), "C-300"), 0);
    }
    EXPECT_EQ(read_file(dir / "m.q8"), before);

    // A write cut short inside the value is a failure too, and nothing before
    // the value is written back.
    {
        // This time two bytes of the value fit under the limit. The call must still return 0, and
        // the bytes before the value must be untouched.
        FileSizeLimit limit(before.find("B-200") + 2);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(0, 1), "C-300"), 0);
    }
    const std::string after = read_file(dir / "m.q8");
    EXPECT_EQ(after.substr(0, before.find("B-200")), before.substr(0, before.find("B-200")));
}

TEST(ReWriteItemID, OemFileIsPatchedWithTheGivenBytes) {
    TempDir dir;
    const RecordFile f = catalogue(Encoding::Oem);
    f.write(dir / "m.q8");
    ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), f.value_no(0, 0), "Z-999"), 1);
    // The search includes the terminating zero. It shows the value was stored as the bytes given,
    // with no conversion for the OEM file.
    EXPECT_NE(read_file(dir / "m.q8").find(std::string("Z-999", 6)), std::string::npos);
}

}  // namespace
