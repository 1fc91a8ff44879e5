// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/ForeignModel.h"

namespace q8 {

enum class StlLayout { Text, Binary, Bad };

// Tells a text STL from a binary one. A binary STL announces its triangles
// in its header and must hold exactly that many, so that the count never
// sizes an allocation; Bad (with the reason in `why`) when it does not, or
// when it holds more than the limits allow.
StlLayout CheckStl(std::span<const uint8_t> bytes, const ForeignLimits& limits, std::string& why);

// Reads a binary STL that CheckStl found sound: one mesh of separate
// corners, each with its facet's normal (zero where the file leaves it).
// The format is read here rather than by the importer: it is a plain array,
// and the importer's copies of it would cost several times the opening of
// the same triangles as a scene.
void ReadBinaryStl(std::span<const uint8_t> bytes, ForeignModel& model);

}  // namespace q8
