// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace q8 {

// The file-type table of the open dialog: every row may be opened, only .q8l is read.
struct SceneFileType {
    const char* description;
    const char* extension;
};
inline constexpr SceneFileType kSceneFileTypes[] = {
    {"файлы Q8L", "q8l"}, {"файлы STL", "stl"}, {"файлы WRL", "wrl"}};

// The open dialog's filter, "description|*extension|...||", rows in table order.
std::string SceneOpenFilter();

// The lower-cased text after the last dot of the file name, or empty.
std::string LowerExtension(const std::string& path);

}  // namespace q8
