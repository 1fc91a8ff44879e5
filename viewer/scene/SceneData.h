#pragma once

#include <array>
#include <string>

#include "render/COpenGLLamp.h"
#include "scene/SceneBlocks.h"

namespace q8 {

// Everything of an open scene that is not the node tree: the fixed blocks,
// the lamps and the tail names. The document holds it; scene objects read
// their display words and the attached library through it.
struct SceneData {
    SceneHeader header;
    ViewSettings viewSettings;
    SceneOptions options;
    int pointingWalkCount = 5;
    SceneExtents extents;
    std::array<COpenGLLamp, kMaxLamps> lamps;
    Vec4f ambient{};
    std::string materialLibraryName;
    std::string backgroundPictureName;
    int objectCount = 0;
    int lastRecordId = 0;

    double scale() const { return extents.scale(); }
};

}  // namespace q8
