// SPDX-License-Identifier: MIT
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace q8 {

// A message made from a format whose %1, %2 ... stand for the arguments.
// Messages that name a file or a number keep their format as a constant, so
// that a host can recognise the message and show it in the user's language.
std::string FormatMessage(std::string_view format, std::initializer_list<std::string_view> arguments);

}  // namespace q8
