#include "EnvCommand.h"

#include <iostream>

#include "DocumentSetup.h"
#include "Usage.h"
#include "app/CQ8OrviDoc.h"
#include "platform/PreferSettings.h"
#include "app/ProgramValues.h"
#include "platform/HeadlessPlatform.h"
#include "render/CFeDrawer.h"

namespace q8 {

int RunEnv(const std::vector<std::string>& args) {
    std::string scene, output;
    DocumentSources sources;
    bool ok = true;
    for (std::size_t i = 0; ok && i < args.size(); ++i) {
        if (sources.Parse(args, i)) continue;
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else if (scene.empty() && !args[i].empty() && args[i][0] != '-')
            scene = args[i];
        else
            ok = false;
    }
    if (!ok || scene.empty() || output.empty()) {
        std::cerr << CommandUsage("env");
        return 2;
    }
    HeadlessPlatform platform;
    const PreferSettings settings = PreferSettings::Read(platform);
    ProgramValues values;
    CQ8OrviDoc doc;
    CFeDrawer drawer(&doc);
    doc.Connect(platform, values, nullptr, settings.wMat != 0);
    if (!doc.ReadScene(scene, drawer)) {
        std::cerr << doc.LoadErrorMessage() << '\n';
        return 1;
    }
    std::string error;
    if (!PrepareDocument(doc, platform, sources, settings.wMat != 0, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    const EnvironmentResult result = doc.WriteEnvironment(output);
    if (result != EnvironmentResult::Ok) {
        std::cerr << output << ": " << EnvironmentResultText(result) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace q8
