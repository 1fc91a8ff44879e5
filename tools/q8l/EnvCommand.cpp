// SPDX-License-Identifier: MIT
#include "EnvCommand.h"

#include <iostream>

#include "DocumentSetup.h"
#include "Usage.h"

namespace q8 {

int RunEnv(const std::vector<std::string>& args) {
    SceneArguments arguments;
    std::string output;
    bool ok = true;
    for (std::size_t i = 0; ok && i < args.size(); ++i) {
        if (arguments.Parse(args, i)) continue;
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else
            ok = false;
    }
    if (!ok || arguments.scene.empty() || output.empty()) {
        std::cerr << CommandUsage("env");
        return 2;
    }
    HeadlessDocument document;
    if (!document.Open(arguments)) return 1;
    const EnvironmentResult result = document.doc.WriteEnvironment(output);
    if (result != EnvironmentResult::Ok) {
        std::cerr << output << ": " << EnvironmentResultText(result) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace q8
