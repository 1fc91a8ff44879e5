// SPDX-License-Identifier: MIT
// Case folding, comparison and CP866 conversion on 8-bit Cyrillic text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

extern "C" {
#include "ZSTR32.h"
}

namespace {

// Each of the 32 letter codes must pair upper 0xC0+k with lower 0xE0+k, and index 32 must hold the
// zero that ends each table; for example 0xD7 is 0xC0+23, so it lowers to rus_dn[23], which is
// 0xF7.
TEST(Strings, CaseTablesPairEveryCyrillicLetterAndEndInZero) {
    for (int k = 0; k < 32; ++k) {
        EXPECT_EQ(rus_up[k], 0xC0 + k);
        EXPECT_EQ(rus_dn[k], 0xE0 + k);
        EXPECT_EQ(z_tolower(rus_up[k]), rus_dn[k]);
        EXPECT_EQ(z_tolower(rus_dn[k]), rus_dn[k]);
    }
    EXPECT_EQ(rus_up[32], 0);
    EXPECT_EQ(rus_dn[32], 0);
    EXPECT_EQ(z_tolower('Q'), 'q');
    EXPECT_EQ(z_tolower(0xA8), 0xA8);  // Ё stays
    EXPECT_EQ(z_tolower(0), 0);
    EXPECT_EQ(z_tolower(0xD7), 0xF7);  // Ч
}

TEST(Strings, CompareIgnoresCaseOfLatinAndCyrillicButNotYo) {
    struct Case {
        const char *s, *t;
        int sign;
    };
    const Case cases[] = {
        {"\xC4\xCB\xC8\xCD\xC0", "\xE4\xEB\xE8\xED\xE0", 0},  // ДЛИНА / длина
        {"\xA8\xEB\xEA\xE0", "\xB8\xEB\xEA\xE0", -1},         // Ёлка / ёлка
        {"AB", "ABC", -1},
        {"abc", "AB", 1},
        {"Width", "wIDTH", 0},
        {"", "", 0},
        {"a\xFF", "A\xDF", 0},  // я / Я as unsigned bytes
        {"[", "{", -32},        // only letters fold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " / " + c.t);
        int r = z_stricmp(c.s, c.t);
        // Only the sign is compared, since z_stricmp may return any magnitude; the check after the
        // loop pins the exact value for one pair of non-letters.
        EXPECT_EQ((r > 0) - (r < 0), (c.sign > 0) - (c.sign < 0));
    }
    // '[' and '{' differ only in the 0x20 bit, like a case pair, yet the result is their raw
    // difference, 91 - 123 = -32, which proves they are not folded.
    EXPECT_EQ(z_stricmp("[", "{"), '[' - '{');
}

TEST(Strings, OemTableMatchesTheCodePageRows) {
    // First entry of every row and a few inside rows.
    const std::pair<unsigned, unsigned> spots[] = {
        {0x80, 0xC0}, {0x8F, 0xCF}, {0x90, 0xD0}, {0x9F, 0xDF}, {0xA0, 0xE0}, {0xAF, 0xEF}, {0xB0, 0x95},
        {0xB2, 0x95}, {0xB3, 0x7C}, {0xBA, 0x7C}, {0xB4, 0x2B}, {0xC4, 0x2D}, {0xCD, 0x2D}, {0xC5, 0x2B},
        {0xDA, 0x2B}, {0xDB, 0x80}, {0xDF, 0x80}, {0xE0, 0xF0}, {0xEF, 0xFF}, {0xF0, 0xA8}, {0xF1, 0xB8},
        {0xF2, 0xAF}, {0xF3, 0xBF}, {0xF4, 0xAA}, {0xF5, 0xBA}, {0xF6, 0xA1}, {0xF7, 0xA2}, {0xF8, 0xB0},
        {0xF9, 0x96}, {0xFA, 0xB7}, {0xFB, 0xAC}, {0xFC, 0xB9}, {0xFD, 0x99}, {0xFE, 0xB6}, {0xFF, 0xBE}};
    // The table covers only codes 0x80..0xFF, so each code is looked up at code - 128.
    for (auto [oem, ansi] : spots) EXPECT_EQ(OEM2ANSI_Nice[oem - 128], ansi) << std::hex << oem;
    int plus = 0, minus = 0, bar = 0, shade = 0, block = 0;
    for (unsigned c = 0xB0; c < 0xE0; ++c) {
        unsigned a = OEM2ANSI_Nice[c - 128];
        plus += a == 0x2B, minus += a == 0x2D, bar += a == 0x7C, shade += a == 0x95, block += a == 0x80;
    }
    EXPECT_EQ(shade, 3);
    EXPECT_EQ(block, 5);
    EXPECT_EQ(minus, 2);
    EXPECT_EQ(bar, 2);
    // The 48 codes 0xB0..0xDF hold 3 shades, 5 blocks, 2 dashes and 2 bars, so the other 48 - 12 =
    // 36 must all map to '+'.
    EXPECT_EQ(plus, 48 - 12);
}

TEST(Strings, OemToAnsiConvertsUpToAndIncludingTheTerminator) {
    // "Привет" in CP866, then a box line and ASCII that must stay.
    const char oem[] = "\x8F\xE0\xA8\xA2\xA5\xE2 \xC4 ok";
    // The buffer is one byte larger than the input and prefilled with 'X', so the byte after the
    // terminator shows whether the conversion wrote past it.
    char out[sizeof oem + 1];
    std::memset(out, 'X', sizeof out);
    z_OemToAnsi(oem, out, 0);
    EXPECT_STREQ(out, "\xCF\xF0\xE8\xE2\xE5\xF2 - ok");
    EXPECT_EQ(out[sizeof oem], 'X');  // stopped after the zero

    char inplace[] = "\xA4\xAB\xA8\xAD\xA0";  // длина
    // A nonzero count converts just that many bytes, so the first three letters change and the
    // last two keep their CP866 values.
    z_OemToAnsi(inplace, inplace, 3);
    EXPECT_STREQ(inplace, "\xE4\xEB\xE8\xAD\xA0");
}

}  // namespace
