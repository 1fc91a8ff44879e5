// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace q8 {

// The file-type table of the open dialog: scenes and the models of other
// programs that open as scenes.
struct SceneFileType {
    const char* description;
    const char* extension;
};
inline constexpr SceneFileType kSceneFileTypes[] = {
    {"файлы Q8L", "q8l"}, {"файлы STL", "stl"}, {"файлы WRL", "wrl"}};

// The row that lists every file the viewer opens: scenes and every model.
inline constexpr const char* kAllModelsDescription = "Все модели";

// The open dialog's filter, "description|*extension|...||", rows in table
// order, then the row of all models ("*q8l;*stl;...").
std::string SceneOpenFilter();

// True for a path the viewer opens: a scene or a model of another program.
bool IsOpenableFile(const std::string& path);

// The lower-cased text after the last dot of the file name, or empty; unlike
// a model's extension, a name's leading dot counts (".q8l" gives "q8l").
std::string LowerNameSuffix(const std::string& path);

}  // namespace q8
