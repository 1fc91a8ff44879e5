// SPDX-License-Identifier: MIT
#include "ExportCommand.h"

#include <array>
#include <iostream>
#include <utility>

#include "DocumentSetup.h"
#include "Usage.h"
#include "navigation/ViewpointFile.h"

namespace q8 {

namespace {

// The scene units the option names, in metres.
constexpr std::array<std::pair<std::string_view, double>, 4> kUnits{
    {{"mm", 0.001}, {"cm", 0.01}, {"m", 1.0}, {"in", 0.0254}}};

bool ParseUnit(const std::string& text, double& metres) {
    for (const auto& [name, value] : kUnits)
        if (text == name) {
            metres = value;
            return true;
        }
    return false;
}

}  // namespace

int RunExport(const std::vector<std::string>& args) {
    SceneArguments arguments;
    std::string output, viewpoints;
    ExportRequest request;
    bool ok = true;
    for (std::size_t i = 0; ok && i < args.size(); ++i) {
        if (arguments.Parse(args, i)) continue;
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "-o" && hasValue)
            output = args[++i];
        else if (args[i] == "--viewpoints" && hasValue)
            viewpoints = args[++i];
        else if (args[i] == "--unit" && hasValue)
            ok = ParseUnit(args[++i], request.metresPerUnit);
        else
            ok = false;
    }
    if (!ok || arguments.scene.empty() || output.empty()) {
        std::cerr << CommandUsage("export");
        return 2;
    }
    if (!CQ8OrviDoc::IsExportName(output)) {
        std::cerr << output << ": unknown export format (glb, gltf, stl, obj, ply)\n";
        return 2;
    }
    if (!viewpoints.empty()) {
        switch (ReadViewpointFile(viewpoints, request.viewpoints)) {
            case ViewpointFileResult::CannotOpen:
                std::cerr << "cannot read " << viewpoints << '\n';
                return 1;
            case ViewpointFileResult::BadFormat:
                std::cerr << viewpoints << ": Неверныйй формат файла векторов!\n";
                return 1;
            case ViewpointFileResult::Ok:
                break;
        }
    }
    HeadlessDocument document;
    if (!document.Open(arguments)) return 1;
    std::string reason;
    if (!document.doc.ExportScene(output, request, &reason)) {
        std::cerr << output << ": " << reason << '\n';
        return 1;
    }
    return 0;
}

}  // namespace q8
