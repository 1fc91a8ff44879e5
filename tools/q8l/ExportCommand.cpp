// SPDX-License-Identifier: MIT
#include "ExportCommand.h"

#include <iostream>
#include <map>
#include <memory>

#include "DocumentSetup.h"
#include "navigation/ViewpointFile.h"

namespace q8 {

namespace {

// The scene units the option names, in metres.
const std::map<std::string, double> kUnits{{"mm", 0.001}, {"cm", 0.01}, {"m", 1.0}, {"in", 0.0254}};

// The unit defaults to "mm", and the --unit check keeps it a key of kUnits, so the `at` lookup in
// RunExport always finds it.
struct ExportOptions {
    SceneArguments arguments;
    std::string output, viewpoints, unit = "mm";
};

int RunExport(const ExportOptions& o) {
    // The output name is checked before anything is read. A bad format exits with kExitBadOption
    // rather than 1.
    if (!CQ8OrviDoc::IsExportName(o.output)) {
        std::cerr << o.output << ": unknown export format (glb, gltf, stl, obj, ply)\n";
        return kExitBadOption;
    }
    ExportRequest request;
    request.metresPerUnit = kUnits.at(o.unit);
    // The viewpoint file is read before the scene is opened, so a missing or malformed file fails
    // early, with no load. An empty option means that no viewpoints are exported.
    if (!o.viewpoints.empty()) {
        switch (ReadViewpointFile(o.viewpoints, request.viewpoints)) {
            case ViewpointFileResult::CannotOpen:
                std::cerr << "cannot read " << o.viewpoints << '\n';
                return 1;
            case ViewpointFileResult::BadFormat:
                std::cerr << o.viewpoints << ": Неверныйй формат файла векторов!\n";
                return 1;
            case ViewpointFileResult::Ok:
                break;
        }
    }
    HeadlessDocument document;
    if (!document.Open(o.arguments)) return 1;
    std::string reason;
    if (!document.doc.ExportScene(o.output, request, &reason)) {
        std::cerr << o.output << ": " << reason << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

CommandRun AddExportCommand(CLI::App& command) {
    auto o = std::make_shared<ExportOptions>();
    o->arguments.AddOptions(command);
    command.add_option("-o", o->output)->required()->check(NonEmpty());
    command.add_option("--viewpoints", o->viewpoints);
    // IsMember over the map accepts only its keys: mm, cm, m or in.
    command.add_option("--unit", o->unit)->check(CLI::IsMember(kUnits));
    return [o] { return RunExport(*o); };
}

}  // namespace q8
