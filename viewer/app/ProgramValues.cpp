#include "app/ProgramValues.h"

namespace q8 {

ProgramValues::ProgramValues(const std::string& folder)
    : currentLibraryPath(folder), lastDialogPath(folder), programFolder(folder) {}

bool CommandLineHasArgument(const std::string& commandLine) {
    int words = 0;
    bool inWord = false;
    for (const char c : commandLine) {
        if (c == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words >= 2;
}

}  // namespace q8
