#pragma once

#include <string>

namespace q8 {

// Values shared by the whole program for one run: where the file dialogs
// start, which material library a scene gets, and how the program was started.
struct ProgramValues {
    std::string programFolder;
    // The full path last chosen in the open and save-as dialogs.
    std::string lastDialogPath;
    // The library a scene is given; each scene's own library name replaces it.
    std::string currentLibraryPath;
    // True when the command line named something beyond the program.
    bool startedWithArgument = false;
    // The row of the open dialog's file-type list chosen last, counted from 1.
    int openFilterRow = 1;
};

}  // namespace q8
