// SPDX-License-Identifier: MIT
#include "OptionParsing.h"

#include <charconv>
#include <iostream>

#include "Usage.h"

namespace q8 {

CLI::Validator NonEmpty() {
    return {[](const std::string& value) { return value.empty() ? std::string("must not be empty") : ""; },
            "", ""};
}

CLI::Validator DecimalRange(int low, int high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    return {[low, high, range](const std::string& text) {
                int value = 0;
                const char* end = text.data() + text.size();
                const auto [stop, error] = std::from_chars(text.data(), end, value);
                if (error == std::errc{} && stop == end && value >= low && value <= high)
                    return std::string();
                return text + " is not a whole number from " + range;
            },
            "", ""};
}

namespace {

// CLI11 checks the required arguments before it reports the unknown ones;
// an unknown option is the likelier mistake, so it is named first.
std::string ErrorText(const CLI::App& command, const CLI::ParseError& e) {
    const std::vector<std::string> unknown = command.remaining();
    if (unknown.empty()) return e.what();
    std::string text = "not expected:";
    for (const std::string& argument : unknown) text += " " + argument;
    return text;
}

}  // namespace

int ParseCommandLine(CLI::App& tool, int argc, const char* const* argv) {
    try {
        tool.parse(argc, argv);
        return -1;
    } catch (const CLI::ParseError& e) {
        const std::vector<CLI::App*> commands = tool.get_subcommands();
        const CLI::App& command = commands.empty() ? tool : *commands.front();
        const std::string usage = commands.empty() ? Usage() : CommandUsage(command.get_name());
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            std::cout << usage;
            return 0;
        }
        std::cerr << usage << "q8l" << (commands.empty() ? "" : " " + command.get_name()) << ": "
                  << ErrorText(command, e) << '\n';
        // CLI11's own exit codes (105 and up) all become the one for a bad option.
        return kExitBadOption;
    }
}

}  // namespace q8
