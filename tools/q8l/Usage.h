// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace q8 {

// The usage of every command, as `q8l --help` prints it.
std::string Usage();
// "usage: q8l COMMAND ..." for one command, the same lines as in Usage().
std::string CommandUsage(std::string_view command);

}  // namespace q8
