// SPDX-License-Identifier: MIT
// q8l: the viewer's core on the command line.
#include <array>
#include <iostream>
#include <utility>
#include <vector>

#include "EnvCommand.h"
#include "ExportCommand.h"
#include "InfoCommand.h"
#include "OptionParsing.h"
#include "RenderCommand.h"
#include "ThumbnailCommand.h"
#include "Usage.h"

int main(int argc, char** argv) {
    // With no command at all, the full usage goes to standard error and the exit is the bad-option
    // code.
    if (argc < 2) {
        std::cerr << q8::Usage();
        return q8::kExitBadOption;
    }
    CLI::App tool{"", "q8l"};
    // A repeated option takes its last value.
    tool.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // One command; its arguments are never taken for another command's name.
    tool.require_subcommand(1);
    using AddCommand = q8::CommandRun (*)(CLI::App&);
    // Each add function registers its options on its own subcommand and returns the closure that
    // runs it; each closure is kept paired with its subcommand.
    const std::array<std::pair<const char*, AddCommand>, 5> commands{{{"info", q8::AddInfoCommand},
                                                                      {"render", q8::AddRenderCommand},
                                                                      {"env", q8::AddEnvCommand},
                                                                      {"thumbnail", q8::AddThumbnailCommand},
                                                                      {"export", q8::AddExportCommand}}};
    std::vector<std::pair<const CLI::App*, q8::CommandRun>> runs;
    for (const auto& [name, add] : commands) {
        CLI::App* command = tool.add_subcommand(name);
        runs.emplace_back(command, add(*command));
    }
    // ParseCommandLine returns -1 when parsing succeeded and a command may run; any other value is
    // the exit code.
    if (const int exitCode = q8::ParseCommandLine(tool, argc, argv); exitCode >= 0) return exitCode;
    // require_subcommand(1) means exactly one subcommand is parsed, so the first match runs; the
    // final return is reached only if none was.
    for (const auto& [command, run] : runs)
        if (command->parsed()) return run();
    return q8::kExitBadOption;
}
