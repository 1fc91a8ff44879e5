// SPDX-License-Identifier: MIT
#include "platform/PreferSettings.h"

namespace q8 {

// Each setting starts at the struct's default and passes it to ProfileInt as the fallback, so a
// key the host does not have keeps its default.
PreferSettings PreferSettings::Read(IPlatform& platform) {
    PreferSettings s;
    s.stUndo = platform.ProfileInt("StUndo", s.stUndo);
    s.maxObj = platform.ProfileInt("MaxObj", s.maxObj);
    s.maxEvery = platform.ProfileInt("MaxEvery", s.maxEvery);
    s.enAcs = platform.ProfileInt("EnAcs", s.enAcs);
    s.wMat = platform.ProfileInt("WMat", s.wMat);
    s.sizeJpg = platform.ProfileInt("SizeJpg", s.sizeJpg);
    return s;
}

}  // namespace q8
