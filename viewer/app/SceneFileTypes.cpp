// SPDX-License-Identifier: MIT
#include "app/SceneFileTypes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/ForeignReader.h"

namespace q8 {

// Builds one description|*extension row per scene type, then a combined row whose patterns are
// joined by ';' and which adds every foreign extension, then closes with "||".
std::string SceneOpenFilter() {
    std::string filter;
    for (const SceneFileType& type : kSceneFileTypes)
        filter += std::string(type.description) + "|*" + type.extension + "|";
    filter += std::string(kAllModelsDescription) + "|*q8l";
    for (const char* extension : kForeignModelExtensions) filter += std::string(";*") + extension;
    return filter + "||";
}

bool IsOpenableFile(const std::string& path) {
    const std::string extension = LowerNameSuffix(path);
    // Case does not matter, since the suffix is lowered.
    return extension == "q8l" || IsForeignModelExtension(extension);
}

std::string LowerNameSuffix(const std::string& path) {
    // Only the file name is searched, so a dot in a folder name is ignored.
    const std::string name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    // "README" gives "" and "name." gives "" (the empty text after the dot); "archive.tar.GZ"
    // gives "gz".
    if (dot == std::string::npos) return {};
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace q8
