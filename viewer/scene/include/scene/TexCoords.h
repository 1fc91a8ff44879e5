// SPDX-License-Identifier: MIT
#pragma once

#include "math/CMatrix.h"

namespace q8 {

struct NodeRecord;

// Writes (u, v) per corner for `triangleCount` triangles, mapped as the
// record's flags choose; nothing when the record has no material.
void MakeTexCoords(int triangleCount, const NodeRecord& record, const Point3f* vertices,
                   const Point3f* normals, float* out, double scale);

}  // namespace q8
