#pragma once

#include <string>
#include <string_view>

namespace q8 {

// Texts in scene and library files are CP1251; users and JSON see UTF-8.
std::string Cp1251ToUtf8(std::string_view text);

}  // namespace q8
