// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "app/CQ8OrviDoc.h"
#include "app/ProgramValues.h"
#include "platform/HeadlessPlatform.h"
#include "platform/PreferSettings.h"
#include "render/CFeDrawer.h"

namespace CLI {
class App;
}

namespace q8 {

// What the commands may put over a loaded scene: a material library instead
// of the scene's own, and an environment file.
struct DocumentSources {
    std::string library;
    std::string environment;

    // Registers "--library FILE" and "--env FILE" on a command.
    void AddOptions(CLI::App& command);
};

// The scene a command reads and what it puts over it.
struct SceneArguments {
    std::string scene;
    DocumentSources sources;

    // Registers the scene, a required positional argument, and the source
    // options on a command.
    void AddOptions(CLI::App& command);
};

// Attaches the named library (which must load) or else the scene's own when
// it is there, then reads the environment. The document is connected to its
// drawer (through its view or ReadScene). False with a one-line reason in
// `error` when either is refused.
bool PrepareDocument(CQ8OrviDoc& doc, IPlatform& platform, const DocumentSources& sources, bool warnMissing,
                     std::string& error);

// A scene read without drawing, for the commands that only report or write
// files about it.
struct HeadlessDocument {
    HeadlessPlatform platform;
    PreferSettings settings = PreferSettings::Read(platform);
    ProgramValues values;
    CQ8OrviDoc doc;
    CFeDrawer drawer{&doc};

    // Reads the scene and prepares it (see PrepareDocument); false after
    // printing the load message or the reason.
    bool Open(const SceneArguments& arguments);
};

}  // namespace q8
