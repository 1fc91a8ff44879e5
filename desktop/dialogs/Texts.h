// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

namespace q8 {

// The program's texts in the user's language. The Russian texts of the core
// and of the windows (UTF-8) are the sources, all of one translation
// context, so that a text is translated alike wherever it shows; without a
// translation the Russian text stands.
inline constexpr const char* kTextContext = "q8";
QString Text(const char* utf8, const char* disambiguation = nullptr);
QString Text(const std::string& utf8);

// A message of the core in the user's language. One made from a message
// format of the core (a file's or number's message) is recognised by its
// format, which is translated and filled again with its arguments, each
// translated when it is a text of the program, such as a reason.
QString MessageText(const std::string& utf8);

}  // namespace q8
