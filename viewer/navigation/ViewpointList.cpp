// SPDX-License-Identifier: MIT
#include "navigation/ViewpointList.h"

#include <string>

#include "platform/TextEncoding.h"

namespace q8 {

// Discards whatever the list held, leaving the current view as the single record at index 0.
void RecordInitialViewpoint(ViewpointList& list, const Point3d& eye, const Point3d& target, const Point3d& up,
                            const LensState& lens) {
    list.assign(1, MakeViewpoint(eye, target, up, lens));
}

// Names the record after its index, e.g. a list of 3 records gets "Вектор 3" at index 3, and
// returns that index.
std::size_t RememberViewpoint(ViewpointList& list, const Point3d& eye, const Point3d& target,
                              const Point3d& up, const LensState& lens) {
    _VECTOR_VIEW v = MakeViewpoint(eye, target, up, lens);
    SetViewpointNameUtf8(v, "Вектор " + std::to_string(list.size()));
    list.push_back(v);
    return list.size() - 1;
}

}  // namespace q8
