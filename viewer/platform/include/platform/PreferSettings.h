// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

namespace q8 {

// The integer settings of the "Prefer" section, read once at start-up and
// held for the life of the program.
struct PreferSettings {
    int stUndo = 10;    // zoom history and undo stack depth
    int maxObj = 1000;  // object count above which drawing is thinned during interaction
    int maxEvery = 10;  // while thinned, only bodies whose id is a multiple of it are drawn
    int enAcs = 1;      // 1 draw into the window, 0 into an off-screen bitmap
    int wMat = 0;       // non-zero: report a missing material after binding
    int sizeJpg = 9;    // read, not used

    static PreferSettings Read(IPlatform& platform);
};

}  // namespace q8
