// SPDX-License-Identifier: MIT
#include "app/ProgramValues.h"

namespace q8 {

// Both dialog start points begin at the given folder; programFolder is left empty.
ProgramValues::ProgramValues(const std::string& folder)
    : currentLibraryPath(folder), lastDialogPath(folder) {}

std::optional<std::string> AskLibraryFile(IPlatform& platform, ProgramValues& values,
                                          const std::string& title) {
    auto chosen = platform.AskFileName({.save = false,
                                        .title = title,
                                        .filter = "Библиотека материалов (*.iml)|*.iml|All Files|*.*||",
                                        .initialName = "*.iml",
                                        .defaultExtension = "iml",
                                        .initialDirectory = values.currentLibraryPath});
    // A cancelled dialog returns nullopt and leaves the current library path unchanged.
    if (chosen) values.currentLibraryPath = *chosen;
    return chosen;
}

}  // namespace q8
