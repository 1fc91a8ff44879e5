// SPDX-License-Identifier: MIT
#include "DocumentSetup.h"

#include <filesystem>
#include <iostream>

#include "OptionParsing.h"
#include "app/EnvironmentFile.h"

namespace q8 {

// Both options are optional. An empty string means the option was not given, and PrepareDocument
// tests for that.
void DocumentSources::AddOptions(CLI::App& command) {
    command.add_option("--library", library);
    command.add_option("--env", environment);
}

void SceneArguments::AddOptions(CLI::App& command) {
    // The NonEmpty check makes a blank positional argument fail parsing instead of naming no file.
    command.add_option("SCENE", scene)->required()->check(NonEmpty());
    sources.AddOptions(command);
}

bool PrepareDocument(CQ8OrviDoc& doc, IPlatform& platform, const DocumentSources& sources, bool warnMissing,
                     std::string& error) {
    CFeDrawer* drawer = doc.Drawer();
    // A library named on the command line must load, or preparation fails. The scene's own library
    // is tried only when its resolved path names an existing file, and its load result does not
    // affect the return value.
    if (!sources.library.empty()) {
        if (!doc.AttachLibrary(sources.library, platform, *drawer, warnMissing)) {
            error = sources.library + ": the material library cannot be loaded";
            return false;
        }
    } else if (const std::string own = doc.ResolveScenePath(doc.materialLibraryName);
               !own.empty() && std::filesystem::exists(own)) {
        doc.AttachLibrary(own, platform, *drawer, warnMissing);
    }
    // Without an environment the scene's picture is loaded as at opening.
    if (sources.environment.empty()) {
        doc.LoadNamedPicture();
        return true;
    }
    // The environment is read after the library is attached, and a refusal is reported as the file
    // name followed by the result's text.
    const EnvironmentResult result = doc.ReadEnvironment(sources.environment);
    if (result != EnvironmentResult::Ok) {
        error = sources.environment + ": " + EnvironmentResultText(result);
        return false;
    }
    return true;
}

bool HeadlessDocument::Open(const SceneArguments& arguments) {
    // The document is connected before ReadScene. A nonzero wMat setting becomes the flag for
    // warning about missing materials. Whether the scene fails to load or preparation is refused,
    // exactly one line is printed.
    doc.Connect(platform, values, nullptr, settings.wMat != 0);
    std::string error;
    if (!doc.ReadScene(arguments.scene, drawer))
        error = doc.LoadErrorMessage();
    else if (PrepareDocument(doc, platform, arguments.sources, settings.wMat != 0, error))
        return true;
    std::cerr << error << '\n';
    return false;
}

}  // namespace q8
