// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

namespace q8 {

struct Point2 {
    float x = 0, y = 0;
};

// Point `index` of the R2 sequence, a two-dimensional low-discrepancy
// sequence, started at (startX, startY): any leading run of it covers the
// unit square evenly.
inline Point2 R2(uint32_t index, float startX, float startY) {
    constexpr double kA1 = 0.7548776662466927, kA2 = 0.5698402909980532;  // 1/g, 1/g² for g³ = g + 1
    const double x = startX + kA1 * index, y = startY + kA2 * index;
    return {static_cast<float>(x - std::floor(x)), static_cast<float>(y - std::floor(y))};
}

// A start in [0, 1) for the sequence of one pixel and one use: neighbouring
// pixels sample differently, so that what is left of the noise is fine grained.
inline float Rotation(uint32_t pixel, uint32_t use) {
    uint32_t h = pixel * 0x9E3779B1u ^ (use + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

}  // namespace q8
