// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <optional>

namespace q8 {

// Answers "--help" and "--version" on standard output before any window or
// display exists: the exit code then, or nothing when the program is to start.
std::optional<int> AnswerInformationOptions(int argc, char* argv[]);

// The scene files named on the command line once QApplication has taken out
// its own options (such as "-platform"), after the program's name as
// CQ8OrviApp::InitInstance takes them; nothing, with the usage on standard
// error, when an option is unknown.
std::optional<QStringList> SceneArguments(const QStringList& arguments);

// The exit code of a command line that was refused.
inline constexpr int kUsageExitCode = 2;

}  // namespace q8
