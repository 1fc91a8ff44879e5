// SPDX-License-Identifier: MIT
#include "platform/TextEncoding.h"

#include <cstdint>
#include <iterator>
#include <optional>

namespace q8 {

namespace {

// Code points of CP1251 bytes 0x80..0xFF; the one unassigned byte (0x98)
// becomes the replacement character.
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Encodes a code point as one to three UTF-8 bytes, so only values below 0x10000 are handled. That
// covers every value Cp1251ToUnicode returns, because the table holds char16_t. Example: 0x0410 is
// at least 0x80 and below 0x800, so it gives 0xC0|0x10 = 0xD0 and then 0x80|0x10 = 0x90.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// One code point from the front of `text`; nullopt for a malformed sequence,
// of which one byte is consumed.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos) {
    // Precondition: pos < text.size(), which every caller's loop guarantees. pos moves past the
    // lead byte before any check, so a malformed sequence consumes exactly that one byte.
    const auto lead = static_cast<uint8_t>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    // The lead's high bits choose how many continuation bytes follow and the smallest value that
    // length may encode. Continuation bytes 0x80..0xBF and leads 0xF8..0xFF fall through to the
    // nullopt branch.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    // Continuation bytes are read through the copy p, so on a missing byte or one not of the form
    // 10xxxxxx, pos still stands just after the lead.
    std::size_t p = pos;
    for (int i = 0; i < extra; ++i, ++p) {
        if (p >= text.size() || (static_cast<uint8_t>(text[p]) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (static_cast<uint8_t>(text[p]) & 0x3F);
    }
    // Overlong forms fail the `least` test: C0 80 decodes to 0, below 0x80. Values past 0x10FFFF
    // and UTF-16 surrogate values are refused as well.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos = p;
    return c;
}

// The CP1251 byte of a code point; '?' for one CP1251 has no code for.
char Cp1251Byte(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    // A linear search over the 128 entries. The 0xFFFD check stops U+FFFD itself from encoding to
    // the unassigned byte, so it becomes '?'.
    for (std::size_t i = 0; i < std::size(kCp1251High); ++i) {
        if (kCp1251High[i] == c && c != 0xFFFD) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) {
    // Bytes below 0x80 keep their value; higher bytes index the table at byte - 0x80.
    return byte < 0x80 ? char32_t{byte} : char32_t{kCp1251High[byte - 0x80]};
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    // Only a capacity hint: table entries of 0x800 and above take three bytes, and the string
    // grows past the reserve when needed.
    out.reserve(text.size() * 2);
    for (const char ch : text) {
        AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view text) {
    std::string out;
    // Every step consumes at least one input byte and appends exactly one output byte, so the
    // output is never longer than the input.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto c = NextCodePoint(text, pos);
        // Example: "\xE0A" gives a lead needing two continuation bytes, and 'A' is not one. So
        // nullopt consumes only 0xE0, and the result is "?A".
        out += c ? Cp1251Byte(*c) : '?';
    }
    return out;
}

// Stops at the first malformed sequence; empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (!NextCodePoint(text, pos)) return false;
    return true;
}

}  // namespace q8
