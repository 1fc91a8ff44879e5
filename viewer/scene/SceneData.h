#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/COpenGLLamp.h"
#include "scene/SceneBlocks.h"

namespace q8 {

// A decoded background picture: RGB bytes, rows bottom-up.
struct BackgroundPicture {
    std::vector<uint8_t> rgb;
    int width = 0;
    int height = 0;
    float zoomX = 1.f;
    float zoomY = 1.f;
    bool empty() const { return rgb.empty() || width <= 0 || height <= 0; }
};

// A box of two corners (the view vector dialog draws them).
struct _GAB_OBJ {
    Point3d first;
    Point3d second;
};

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
    BackgroundPicture backgroundPicture;
    int objectCount = 0;
    int lastRecordId = 0;
    // Boxes handed to the view vector dialog while it runs.
    std::vector<_GAB_OBJ> boundingBoxes;

    double scale() const { return extents.scale(); }
};

}  // namespace q8
