// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/GlSurface.h"

namespace q8 {

// Writes an RGBA image (rows top-down) as an RGB PNG, atomically (see
// SaveFileAtomically); false when it cannot.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace q8
