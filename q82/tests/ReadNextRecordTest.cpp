// SPDX-License-Identifier: MIT
// ReadNextRecord over files of every header form and encoding, and over
// damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstring>

#include "support/RecordFileWriter.h"
#include "support/RecordReader.h"

using namespace q82test;

namespace {

const std::string kLength = "\xC4\xCB\xC8\xCD\xC0";             // ДЛИНА
// Requests use this form while the file stores kLength, so name matching must treat the two as
// equal.
const std::string kLengthLower = "\xE4\xEB\xE8\xED\xE0";        // длина
const std::string kShort = "\xEA\xEE\xF0\xEE\xF2\xEA\xE0\xFF";  // короткая
const double kBig = -2.25e10;                                   // its bytes reach above 0x80: must not be converted

// One combination of header fields. every_layout crosses these fields with both encodings.
struct Layout {
    Encoding encoding = Encoding::Ansi;
    int version = 13622;
    std::string windows_chars;
    uint8_t prop_version = 172;
    bool title = false, picture = false, extra = false;
};

// Three attributes and three records. Record 2 does not name attribute 0, and record 3 names
// attribute 0 twice and attribute 1 not at all.
RecordFile sample(const Layout& l = {}) {
    RecordFile f;
    f.encoding = l.encoding;
    f.version = l.version;
    f.windows_chars = l.windows_chars;
    f.prop_version = l.prop_version;
    if (l.title) f.title = "\xCC\xEE\xE4\xE5\xEB\xFC";  // Модель
    if (l.picture) f.picture = std::vector<uint8_t>(1144, 0xA5);
    f.q8_extra = l.extra;
    f.attributes = {
        {kLength, 0, {str(kShort), str("long value"), str("")}, "\xEA\xEE\xEC"},
        {"Width", 1, {num(1.5), num(kBig)}, ""},
        {"Note", 0, {str("n1")}, "a comment"},
    };
    f.records = {
        {{f.def_no(0), f.value_no(0, 0)}, {f.def_no(1), f.value_no(1, 1)}},
        {{f.def_no(1), f.value_no(1, 0)}},
        {{f.def_no(2), f.value_no(2, 0)}, {f.def_no(0), f.value_no(0, 1)}, {f.def_no(0), f.value_no(0, 2)}},
    };
    return f;
}

// kLengthLower is requested as a string (type 0) into a 257-byte buffer, and "WIDTH" as a number
// (type 1). "WIDTH" differs in case from the stored "Width".
std::vector<Request> length_and_width() { return {{kLengthLower, 0, 257}, {"WIDTH", 1, 0}}; }

// Builds the test name. The windows characters are appended as decimal byte codes, because a space
// or '+' cannot appear in a test name; for example, "01" adds "_win4849".
std::string describe(const Layout& l) {
    std::string s = l.encoding == Encoding::Oem ? "oem_" : "ansi_";
    s += std::to_string(l.version) + (l.windows_chars.empty() ? "" : "_win");
    for (char c : l.windows_chars) s += std::to_string(static_cast<unsigned char>(c));
    s += "_p" + std::to_string(l.prop_version) + (l.title ? "_title" : "") + (l.picture ? "_pic" : "") +
         (l.extra ? "_extra" : "");
    return s;
}

void PrintTo(const Layout& l, std::ostream* os) { *os << describe(l); }

// Produces 2 encodings times 10 model headers times 5 property headers, which is 100 layouts.
std::vector<Layout> every_layout() {
    std::vector<Layout> out;
    const std::pair<int, std::string> models[] = {{13619, ""},   {13620, ""},   {13621, ""},   {13622, ""},
                                                  {13621, "00"}, {13622, "01"}, {13621, "ab"}, {13622, " 1"},
                                                  {13622, "+1"}, {13621, "0x"}};
    // These headers range from the plain form up to a newer property version that carries the
    // title, the picture and the extra data all together.
    const Layout heads[] = {{.prop_version = 171},
                            {.prop_version = 172},
                            {.prop_version = 172, .title = true},
                            {.prop_version = 172, .picture = true},
                            {.prop_version = 200, .title = true, .picture = true, .extra = true}};
    for (Encoding e : {Encoding::Ansi, Encoding::Oem})
        for (const auto& [version, chars] : models)
            for (Layout l : heads) {
                l.encoding = e;
                l.version = version;
                l.windows_chars = chars;
                out.push_back(l);
            }
    return out;
}

class EveryLayout : public testing::TestWithParam<Layout> {};

TEST_P(EveryLayout, WalksAllRecordsWithContinuation) {
    TempDir dir;
    const RecordFile f = sample(GetParam());
    f.write(dir / "m.q8");
    RecordReader r(dir / "m.q8", length_and_width());

    ASSERT_EQ(r.next(), 1);
    // maxrlen, oem_flag, ver and attr_seek are the continuation fields that the first call fills
    // in from the header.
    EXPECT_EQ(r.maxrlen, 24);
    EXPECT_EQ(r.oem_flag, GetParam().encoding == Encoding::Oem);
    EXPECT_EQ(r.ver, GetParam().version);
    EXPECT_EQ(r.attr_seek, static_cast<int32_t>(f.table_offset()));
    EXPECT_EQ(r.text(0), kShort);  // CP866 file: converted back to CP1251
    EXPECT_EQ(r.item(0), f.value_no(0, 0));
    EXPECT_EQ(r.num(1), kBig);  // numbers are never converted
    EXPECT_EQ(r.item(1), f.value_no(1, 1));

    r.fill_str(0, '*');
    ASSERT_EQ(r.next(), 1);
    // Record 2 does not name attribute 0, so its item is 0. Its buffer keeps the '*' fill from
    // before the call.
    EXPECT_EQ(r.item(0), 0);  // not named by this record: buffer untouched
    EXPECT_EQ(r.str(0), std::string(r.str(0).size(), '*'));
    EXPECT_EQ(r.num(1), 1.5);

    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.text(0), "long value");  // named twice: the first item counts
    EXPECT_EQ(r.item(0), f.value_no(0, 1));
    EXPECT_EQ(r.item(1), 0);

    // At the end, next returns 0 and record_seek stays where it was, so a further call gives 0
    // again.
    const int32_t end = r.record_seek;
    EXPECT_EQ(r.next(), 0);
    EXPECT_EQ(r.record_seek, end);  // not advanced past the end
}

INSTANTIATE_TEST_SUITE_P(RecordFiles, EveryLayout, testing::ValuesIn(every_layout()),
                         [](const auto& test) { return describe(test.param); });

TEST(ReadNextRecord, RejectsUnknownSignaturesAndVersions) {
    struct Case {
        const char* what;
        Layout layout;
        std::string patch;
        size_t at;
    };
    // Each case must make the first call return 0. The cases are: versions outside the accepted
    // range or below it, rejected windows characters, a bad first signature byte, a title length
    // at offset 9 that is 80 or negative, and a broken model signature 56 bytes in.
    const Case cases[] = {
        {"O_MODEL 1.9 has no table", {.version = 13618}, "", 0},
        {"O_MODEL below range", {.version = 13613}, "", 0},
        {"O_MODEL above range", {.version = 13623}, "", 0},
        {"WINDOWS 02", {.version = 13621, .windows_chars = "02"}, "", 0},
        {"WINDOWS -1", {.version = 13621, .windows_chars = "-1"}, "", 0},
        {"WINDOWS 99", {.version = 13621, .windows_chars = "99"}, "", 0},
        {"property signature", {}, "X", 0},
        {"title of 80 bytes", {.title = true}, std::string("\x50\x00", 2), 9},
        {"negative title length", {.title = true}, std::string("\xF0\xFF", 2), 9},
        {"model signature", {.prop_version = 171}, "Q", 8 + 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string bytes = sample(c.layout).bytes();
        // An empty patch replaces nothing, leaving the file just as the layout wrote it.
        bytes.replace(c.at, c.patch.size(), c.patch);
        write_file(dir / "m.q8", bytes);
        RecordReader r(dir / "m.q8", length_and_width());
        EXPECT_EQ(r.next(), 0);
    }
    TempDir dir;
    // A file that ends right after the signature is refused.
    write_file(dir / "short", "\xC6-8 \xF4\xE0\xE9");  // the signature alone
    EXPECT_EQ(RecordReader(dir / "short", {}).next(), 0);
}

TEST(ReadNextRecord, TypeMismatchAndRepeatedRequestCountAsNotSet) {
    TempDir dir;
    sample().write(dir / "m.q8");
    // kLength is requested with the wrong type (number). "width" is served, but "Width" repeats a
    // name already requested.
    RecordReader r(dir / "m.q8", {{kLength, 1, 0}, {"width", 1, 0}, {"Width", 1, 0}});
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.item(0), 0);
    // -1.0 is the value RecordReader's number buffer holds before any call.
    EXPECT_EQ(r.num(0), -1.0);  // untouched
    EXPECT_EQ(r.item(1), sample().value_no(1, 1));
    EXPECT_EQ(r.item(2), 0);  // only the first request of a name is served
}

TEST(ReadNextRecord, PropertyFlagsUseBitOneForTheTitleAndBitTwoForThePicture) {
    // Bits 0 and 3..7 carry nothing this reader knows; a title or picture
    // read for one of them would misplace every later field.
    const Layout cases[] = {{}, {.title = true}, {.picture = true}, {.title = true, .picture = true}};
    for (const Layout& l : cases) {
        SCOPED_TRACE(describe(l));
        TempDir dir;
        std::string bytes = sample(l).bytes();
        // ORing with 0xF9 sets bits 0 and 3 to 7 of the flag byte at offset 8. Bits 1 and 2 are
        // kept as the layout set them.
        bytes[8] = static_cast<char>(bytes[8] | 0xF9);
        write_file(dir / "m.q8", bytes);
        RecordReader r(dir / "m.q8", length_and_width());
        ASSERT_EQ(r.next(), 1);
        EXPECT_EQ(r.text(0), kShort);
        EXPECT_EQ(r.num(1), kBig);
    }
}

TEST(ReadNextRecord, OtherKindsGiveTheChosenEntryButNoValue) {
    TempDir dir;
    RecordFile f;
    // The 300-byte Shape value is of a kind that is never copied out. Reading Code correctly
    // afterwards shows that the reader stepped over the whole entry.
    f.attributes = {{"Shape", 2, {std::string(300, 's'), "tt"}}, {"Code", 0, {str("A")}}};
    f.records = {{{f.def_no(0), f.value_no(0, 0)}, {f.def_no(1), f.value_no(1, 0)}}, {{f.def_no(0), f.value_no(0, 1)}}};
    f.write(dir / "m.q8");
    RecordReader r(dir / "m.q8", {{"shape", 2, 10}, {"code", 0, 10}});
    r.fill_str(0, '*');
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.item(0), f.value_no(0, 0));
    EXPECT_EQ(r.str(0), std::string(r.str(0).size(), '*'));
    EXPECT_EQ(r.num(0), -1.0);
    EXPECT_EQ(r.text(1), "A");  // the long entry was stepped over
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.item(0), f.value_no(0, 1));
    EXPECT_EQ(r.item(1), 0);
    EXPECT_EQ(r.next(), 0);
}

// With 40000 values, the last running number exceeds 32767. ReWriteItemID takes the full 32-bit
// number, but ReadNextRecord hands back only its low 16 bits as a signed value. For example, a
// number of 40001 would come back as -25535.
TEST(ReadNextRecord, RunningNumbersAbove16BitsComeBackCut) {
    TempDir dir;
    RecordFile f;
    f.attributes = {{"Many", 1, std::vector<std::string>(40000, std::string(1, '\x05'))}};
    const int32_t last = f.value_no(0, 39999);
    ASSERT_GT(last, 32767);
    f.records = {{{f.def_no(0), last}}, {{f.def_no(0), f.value_no(0, 100)}}};
    f.write(dir / "m.q8");
    ASSERT_EQ(ReWriteItemID((dir / "m.q8").c_str(), last, "\x07"), 1);  // the full number finds it
    RecordReader r(dir / "m.q8", {{"many", 1, 0}});
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.item(0), static_cast<int16_t>(last & 0xFFFF));
    // The patched one-byte value 7 fills the lowest byte of the double, and every other byte is
    // zero.
    EXPECT_EQ(r.num(0), std::bit_cast<double>(uint64_t{7}));
    ASSERT_EQ(r.next(), 1);
    EXPECT_EQ(r.item(0), f.value_no(0, 100));
    EXPECT_EQ(r.num(0), std::bit_cast<double>(uint64_t{5}));
}

TEST(ReadNextRecord, StringIsCutToTheCallersLengthAndTerminated) {
    TempDir dir;
    sample({.encoding = Encoding::Oem}).write(dir / "m.q8");
    // kShort is 8 bytes long. The text returned has min(max(len, 0), 8) bytes: -5 and 0 give an
    // empty string, and 8 and 9 give all of it. The '#' fill just past the terminator must
    // survive.
    for (int16_t len : {int16_t{-5}, int16_t{0}, int16_t{3}, int16_t{7}, int16_t{8}, int16_t{9}}) {
        SCOPED_TRACE(len);
        RecordReader r(dir / "m.q8", {{kLength, 0, len}});
        ASSERT_EQ(r.next(), 1);
        size_t want = std::min<size_t>(len > 0 ? len : 0, kShort.size());
        EXPECT_EQ(r.text(0), kShort.substr(0, want));
        EXPECT_EQ(r.str(0)[want + 1], '#');  // nothing written past the terminator
    }
}

TEST(ReadNextRecord, ValuesAtTheirLengthLimits) {
    struct Case {
        const char* what;
        Attribute attr;
        bool ok;
    };
    const std::string v257 = std::string(256, 'v') + '\0';
    // Names are accepted up to 14 bytes, strings up to 257 bytes, and numbers only up to 8 bytes.
    // A string stored without a terminator is still read.
    const Case cases[] = {
        {"name of 14 bytes", {"ThirteenChars", 0, {str("x")}}, true},
        {"name of 15 bytes", {"FourteenChars!", 0, {str("x")}}, false},
        {"string of 257 bytes", {"S", 0, {v257}}, true},
        {"string of 258 bytes", {"S", 0, {v257 + 'w'}}, false},
        {"string without terminator", {"S", 0, {"abc"}}, true},
        {"number of 8 bytes", {"N", 1, {num(2.5)}}, true},
        {"number of 9 bytes", {"N", 1, {num(2.5) + 'x'}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RecordFile f;
        f.attributes = {c.attr};
        f.records = {{{1, 2}}};
        f.write(dir / "m.q8");
        // The 300-byte request buffer is large enough that the caller's length never cuts a value
        // here.
        RecordReader r(dir / "m.q8", {{c.attr.name, c.attr.type, 300}});
        ASSERT_EQ(r.next(), c.ok ? 1 : 0);
        if (!c.ok) continue;
        EXPECT_EQ(r.item(0), 2);
        if (c.attr.type == 0) {
            EXPECT_EQ(r.text(0), c.attr.values[0].c_str());
        }
    }
}

TEST(ReadNextRecord, ShortNumberFillsTheLowBytesAndZeroesTheRest) {
    TempDir dir;
    RecordFile f;
    // A number entry of only two bytes, 01 then 02, must read back as the bit pattern 0x0201 with
    // the other six bytes zero.
    f.attributes = {{"N", 1, {std::string("\x01\x02", 2)}}};
    f.records = {{{1, 2}}};
    f.write(dir / "m.q8");
    RecordReader r(dir / "m.q8", {{"N", 1, 0}});
    ASSERT_EQ(r.next(), 1);
    uint64_t bits;
    double d = r.num(0);
    std::memcpy(&bits, &d, sizeof bits);
    EXPECT_EQ(bits, 0x0201u);
}

TEST(ReadNextRecord, RecordSizesAreCheckedAgainstMaxrlen) {
    struct Case {
        const char* what;
        int16_t maxrlen;
        int16_t count;
    };
    // Each case must make the first call return 0. The cases are: a maxrlen of zero or below, a
    // record longer than maxrlen, and an item count below zero.
    const Case cases[] = {
        {"zero maxrlen", 0, 1},
        {"negative maxrlen", -8, 1},
        {"record above maxrlen", 8, 2},
        {"negative item count", 16, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        RecordFile f = sample();
        f.records = {{{1, 2}, {1, 3}}};
        f.maxrlen = c.maxrlen;
        std::string bytes = f.bytes();
        // The case's count is stored little-endian in the two bytes at count_at; for example, -1
        // becomes FF FF.
        const size_t count_at = bytes.size() - 2 - 16 - 2;
        bytes[count_at] = static_cast<char>(c.count & 0xFF);
        bytes[count_at + 1] = static_cast<char>((c.count >> 8) & 0xFF);
        write_file(dir / "m.q8", bytes);
        EXPECT_EQ(RecordReader(dir / "m.q8", length_and_width()).next(), 0);
    }
}

TEST(ReadNextRecord, EveryTruncationFailsCleanly) {
    TempDir dir;
    const std::string bytes = sample({.title = true}).bytes();
    // Every prefix up to two bytes short of the whole file is tried. None may yield all three
    // records, and the reading loop must always end.
    for (size_t len = 0; len + 2 < bytes.size(); ++len) {
        write_file(dir / "m.q8", bytes.substr(0, len));
        RecordReader r(dir / "m.q8", length_and_width());
        int records = 0;
        while (r.next() == 1) ++records;
        EXPECT_LT(records, 3) << len;
    }
}

// Each case damages one continuation field between two calls. The second call must then return 0.
TEST(ReadNextRecord, ContinuationStateFromTheCallerIsChecked) {
    TempDir dir;
    sample().write(dir / "m.q8");
    struct Case {
        const char* what;
        void (*spoil)(RecordReader&);
    };
    const Case cases[] = {
        {"old version", [](RecordReader& r) { r.ver = 13618; }},
        {"unknown version", [](RecordReader& r) { r.ver = 20000; }},
        {"negative maxrlen", [](RecordReader& r) { r.maxrlen = -1; }},
        {"zero record offset", [](RecordReader& r) { r.record_seek = 0; }},
        {"negative table offset", [](RecordReader& r) { r.attr_seek = -1; }},
        {"record offset past the end", [](RecordReader& r) { r.record_seek = 1 << 30; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordReader r(dir / "m.q8", length_and_width());
        ASSERT_EQ(r.next(), 1);
        c.spoil(r);
        EXPECT_EQ(r.next(), 0);
    }
}

// With no records at all, the very first call returns 0.
TEST(ReadNextRecord, EmptyRecordListGivesNoRecord) {
    TempDir dir;
    RecordFile f = sample();
    f.records.clear();
    f.write(dir / "m.q8");
    EXPECT_EQ(RecordReader(dir / "m.q8", length_and_width()).next(), 0);
}

TEST(ReadNextRecord, ReadOnlyFileCannotBeRead) {
    if (geteuid() == 0) GTEST_SKIP() << "root may open any file for writing";
    TempDir dir;
    sample().write(dir / "m.q8");
    // With the file read-only, the reader cannot open it, so the first call returns 0.
    ASSERT_EQ(chmod((dir / "m.q8").c_str(), 0444), 0);
    EXPECT_EQ(RecordReader(dir / "m.q8", length_and_width()).next(), 0);
}

}  // namespace
