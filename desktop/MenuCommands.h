#pragma once

namespace q8 {

// Command ids of the program's menus beyond the view's own (navigation/InputCodes.h).
enum AppCommand : int {
    kCmdOpen = 57601,
    kCmdClose = 57602,
    kCmdSaveAs = 57604,
    kCmdRecentFile = 57616,  // and the three following
    kCmdAbout = 57664,
    kCmdExit = 57665,
    kCmdHelp = 57667,
    kCmdEditLibrary = 32782,
    kCmdEditAttachedLibrary = 32783,
    kCmdAttachLibrary = 32787,
    kCmdDetachLibrary = 32795,
    kCmdWriteEnvironment = 32819,
    kCmdReadEnvironment = 32820,
};

inline constexpr int kRecentFileCount = 4;

}  // namespace q8
