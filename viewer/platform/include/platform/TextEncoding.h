// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace q8 {

// Texts in scene and library files are CP1251; users and JSON see UTF-8.
std::string Cp1251ToUtf8(std::string_view text);
// The Unicode code point of one CP1251 byte (U+FFFD for the unassigned 0x98).
char32_t Cp1251ToUnicode(unsigned char byte);
// The reverse for text the user typed: characters CP1251 has no code for,
// and malformed UTF-8, become '?'.
std::string Utf8ToCp1251(std::string_view text);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace q8
