// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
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

// A binary STL: 80 free bytes and the triangle count, then a facet a
// triangle (its normal, its three corners, two attribute bytes).
inline constexpr std::size_t kStlHeaderBytes = 84;
inline constexpr std::size_t kStlFacetBytes = 50;

// The triangles a binary STL's header (at least its first 84 bytes) announces.
inline std::size_t BinaryStlTriangles(std::span<const uint8_t> header) {
    uint32_t count = 0;
    std::memcpy(&count, header.data() + 80, sizeof count);
    return count;
}

// True when a file of `size` bytes beginning with `header` is one CheckStl
// finds Binary: it holds exactly the triangles it announces, within the limits.
bool IsSoundBinaryStl(std::span<const uint8_t> header, uint64_t size, const ForeignLimits& limits);

// The normal and three corners of the facet at `at`.
inline void ReadStlFacet(const uint8_t* at, float (&facet)[12]) {
    std::memcpy(facet, at, sizeof facet);
}

// Reads a binary STL that CheckStl found sound: one mesh of separate
// corners, each with its facet's normal (zero where the file leaves it).
// The format is read here rather than by the importer: it is a plain array,
// and the importer's copies of it would cost several times the opening of
// the same triangles as a scene.
void ReadBinaryStl(std::span<const uint8_t> bytes, ForeignModel& model);

}  // namespace q8
