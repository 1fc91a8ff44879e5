// SPDX-License-Identifier: MIT
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace q8 {

inline constexpr int kExitBadOption = 2;

// A command of the tool: its options are registered on its own CLI::App,
// and this runs it once they are parsed, returning the exit code.
using CommandRun = std::function<int()>;

// Refuses an empty value where a path is needed.
CLI::Validator NonEmpty();
// A whole decimal number from `low` to `high`: no sign, base prefix or exponent.
CLI::Validator DecimalRange(int low, int high);

// Parses the tool's command line over `tool` (the commands are its
// subcommands). On --help prints the usage of the command (or of the tool)
// on standard output and returns 0; on a bad command or option prints that
// usage and the error naming it on standard error and returns
// kExitBadOption; otherwise returns -1 and the parsed command may run.
int ParseCommandLine(CLI::App& tool, int argc, const char* const* argv);

}  // namespace q8
