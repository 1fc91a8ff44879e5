// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include "formats/ForeignModel.h"
#include "formats/WrlNodes.h"

namespace q8 {

// What the meshes of one file have used of the limits so far.
struct WrlMeshBudget {
    std::size_t triangles = 0;
    std::size_t vertices = 0;
};

// Makes the triangles of an IndexedFaceSet (polygons as fans, ccw FALSE
// turned round) or of a Box. Every index is checked against its list before
// use. Returns false with `why` from WrlReasons.h; a geometry without
// triangles gives an empty mesh.
bool MakeWrlMesh(const WrlNode& geometry, const ForeignLimits& limits, WrlMeshBudget& budget,
                 ForeignMesh& mesh, const char*& why);

}  // namespace q8
