// SPDX-License-Identifier: MIT
#include "EnvCommand.h"

#include <iostream>
#include <memory>

#include "DocumentSetup.h"

namespace q8 {

namespace {

struct EnvOptions {
    SceneArguments arguments;
    std::string output;
};

// Open has already printed its reason when it fails. A failed write prints the output path and the
// result's text. Both failures exit with 1.
int RunEnv(const EnvOptions& o) {
    HeadlessDocument document;
    if (!document.Open(o.arguments)) return 1;
    const EnvironmentResult result = document.doc.WriteEnvironment(o.output);
    if (result != EnvironmentResult::Ok) {
        std::cerr << o.output << ": " << EnvironmentResultText(result) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

CommandRun AddEnvCommand(CLI::App& command) {
    // The options sit behind a shared pointer because the parser writes into them during parsing,
    // after this function returns. The returned closure, run later, reads them and keeps them
    // alive.
    auto o = std::make_shared<EnvOptions>();
    o->arguments.AddOptions(command);
    command.add_option("-o", o->output)->required()->check(NonEmpty());
    return [o] { return RunEnv(*o); };
}

}  // namespace q8
