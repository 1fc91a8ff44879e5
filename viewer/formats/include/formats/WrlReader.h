// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/ForeignModel.h"

namespace q8 {

// Reads a VRML 97 file (`#VRML V2.0 utf8`): its Transform and group nodes,
// and the IndexedFaceSet and Box shapes with their Material and ImageTexture.
// Other nodes are skipped. `folder` is the file's folder, against which
// texture urls are made absolute. On failure returns false with `why`, a
// short reason (one of WrlReasons.h) for the caller to add the file name to.
bool ReadWrl(std::span<const uint8_t> bytes, const std::string& folder, const ForeignLimits& limits,
             ForeignModel& model, std::string& why);

}  // namespace q8
