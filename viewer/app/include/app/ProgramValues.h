// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace q8 {

// The values the whole program shares, one set per run: the viewer and the
// command-line tool each create one and hand it to what needs it.
struct ProgramValues {
    // Both paths start as the program's folder.
    explicit ProgramValues(const std::string& folder = {});

    // The library to attach to a scene and the start folder of the library
    // and environment dialogs; each scene read replaces it by its own.
    std::string currentLibraryPath;
    // The full path last chosen in the open and save-as dialogs.
    std::string lastDialogPath;
    // The command line named something beyond the program (a scene to open):
    // scenes without a library of their own then get the "deflib" one.
    bool startedWithArgument = false;
};

// Asks for a material library (an .iml file) in the current library folder,
// under the dialog title `title`; the chosen path becomes the current library
// path. Nothing when cancelled.
std::optional<std::string> AskLibraryFile(IPlatform& platform, ProgramValues& values,
                                          const std::string& title);

}  // namespace q8
