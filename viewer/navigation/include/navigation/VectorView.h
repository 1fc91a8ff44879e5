// SPDX-License-Identifier: MIT
#pragma once

#include <bit>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "math/CMatrix.h"
#include "navigation/LensState.h"

namespace q8 {

// A stored viewpoint: a name and a complete camera setting. The memory
// layout is the 144-byte record of the viewpoint file.
struct _VECTOR_VIEW {
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kMaxNameLength = kNameSize - 1;

    char name[kNameSize] = {};  // CP1251, NUL-terminated when written by us
    Point3d eye;
    Point3d target;
    Point3d up;
    double nearDistance = 0.0;
    double farDistance = 0.0;
    double fieldOfView = 0.0;  // vertical, degrees
    double shiftX = 0.0;       // view-window shift at the near plane
    double shiftY = 0.0;
};

static_assert(std::endian::native == std::endian::little, "viewpoint records are little-endian");
static_assert(std::is_trivially_copyable_v<_VECTOR_VIEW> && std::is_standard_layout_v<_VECTOR_VIEW>);
static_assert(sizeof(_VECTOR_VIEW) == 144);
static_assert(offsetof(_VECTOR_VIEW, eye) == 32 && offsetof(_VECTOR_VIEW, target) == 56 &&
              offsetof(_VECTOR_VIEW, up) == 80 && offsetof(_VECTOR_VIEW, nearDistance) == 104 &&
              offsetof(_VECTOR_VIEW, farDistance) == 112 && offsetof(_VECTOR_VIEW, fieldOfView) == 120 &&
              offsetof(_VECTOR_VIEW, shiftX) == 128 && offsetof(_VECTOR_VIEW, shiftY) == 136);

// A record of the camera and lens, with an empty name.
_VECTOR_VIEW MakeViewpoint(const Point3d& eye, const Point3d& target, const Point3d& up,
                           const LensState& lens);
LensState LensOf(const _VECTOR_VIEW& viewpoint);

// The name's bytes up to the first NUL; a name from a file that fills all
// 32 bytes without one is taken whole rather than read past.
std::string_view ViewpointName(const _VECTOR_VIEW& viewpoint);
std::string ViewpointNameUtf8(const _VECTOR_VIEW& viewpoint);
// Keeps the first 31 bytes and clears the rest of the field.
void SetViewpointName(_VECTOR_VIEW& viewpoint, std::string_view cp1251);
void SetViewpointNameUtf8(_VECTOR_VIEW& viewpoint, std::string_view utf8);

}  // namespace q8
