// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// Command ids of the program's menus beyond those of the view (navigation/InputCodes.h)
// and the document (app/CQ8OrviDoc.h).
enum AppCommand : int {
    kCmdOpen = 57601,
    kCmdClose = 57602,
    kCmdRecentFile = 57616,  // and the three following
    kCmdAbout = 57664,
    kCmdExit = 57665,
    kCmdHelp = 57667,
    kCmdEditAnyLibrary = 32782,
    kCmdSettingsPanel = 32800,
};

inline constexpr int kRecentFileCount = 4;

}  // namespace q8
