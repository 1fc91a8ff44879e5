// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

#include "math/CMatrix.h"
#include "navigation/LensState.h"
#include "navigation/VectorView.h"

namespace q8 {

// A view's stored viewpoints; element 0 is the initial one.
using ViewpointList = std::vector<_VECTOR_VIEW>;

// View set-up: the list starts afresh with the camera and lens as element 0,
// its name left empty.
void RecordInitialViewpoint(ViewpointList& list, const Point3d& eye, const Point3d& target, const Point3d& up,
                            const LensState& lens);

// "Запомнить вектор": appends the camera and lens named "Вектор N", N being
// the number of records before the append. Returns the new record's index.
std::size_t RememberViewpoint(ViewpointList& list, const Point3d& eye, const Point3d& target,
                              const Point3d& up, const LensState& lens);

}  // namespace q8
