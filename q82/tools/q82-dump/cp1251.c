// SPDX-License-Identifier: MIT
#include "cp1251.h"

#include <stdint.h>

/* Unicode of CP1251 bytes 80..BF; C0..FF are U+0410..U+044F. 98 is unassigned. */
static const uint16_t upper_half[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Bytes C0..FF follow the Unicode Cyrillic block in order, so 0xC0 gives U+0410 and 0xFF gives
// U+044F.
static uint32_t unicode_of(unsigned char c) {
    if (c < 0x80) return c;
    if (c < 0xC0) return upper_half[c - 0x80];
    return 0x0410 + (c - 0xC0u);
}

// Every code point here is below U+10000, so three bytes always suffice; for example, 0xC0 gives
// U+0410, which is written as 0xD0 0x90.
size_t cp1251_to_utf8(unsigned char c, char out[3]) {
    uint32_t u = unicode_of(c);
    if (u < 0x80) {
        out[0] = (char)u;
        return 1;
    }
    if (u < 0x800) {
        out[0] = (char)(0xC0 | u >> 6);
        out[1] = (char)(0x80 | (u & 0x3F));
        return 2;
    }
    out[0] = (char)(0xE0 | u >> 12);
    out[1] = (char)(0x80 | (u >> 6 & 0x3F));
    out[2] = (char)(0x80 | (u & 0x3F));
    return 3;
}

/* Decodes one UTF-8 character; returns its length or 0 when malformed. */
static size_t decode(const unsigned char *s, uint32_t *u) {
    // Only the one- to three-byte forms are accepted; a four-byte lead or a stray continuation
    // byte gives 0.
    size_t n = s[0] < 0x80 ? 1 : (s[0] & 0xE0) == 0xC0 ? 2 : (s[0] & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0) return 0;
    *u = n == 1 ? s[0] : s[0] & (n == 2 ? 0x1Fu : 0x0Fu);
    for (size_t i = 1; i < n; ++i) {
        // A terminating zero also fails this test, so a sequence cut short by the end of the
        // string is rejected without reading past it.
        if ((s[i] & 0xC0) != 0x80) return 0;
        *u = *u << 6 | (s[i] & 0x3Fu);
    }
    return n;
}

int utf8_to_cp1251(const char *in, char *out, size_t cap) {
    const unsigned char *s = (const unsigned char *)in;
    size_t o = 0;
    while (*s) {
        uint32_t u;
        size_t n = decode(s, &u);
        // The o + 1 test keeps a byte for the terminator: with cap 4, at most three characters are
        // written.
        if (n == 0 || o + 1 >= cap) return 0;
        int c = -1;
        // The reverse lookup scans all 256 bytes for the code point; U+FFFD is excluded so that
        // the unassigned byte is never produced.
        for (unsigned b = 0; b < 256 && c < 0; ++b)
            if (unicode_of((unsigned char)b) == u && u != 0xFFFD) c = (int)b;
        if (c < 0) return 0;
        out[o++] = (char)c;
        s += n;
    }
    out[o] = '\0';
    return 1;
}
