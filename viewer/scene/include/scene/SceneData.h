// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/COpenGLLamp.h"
#include "scene/RgbPicture.h"
#include "scene/SceneBlocks.h"

namespace q8 {

class COrviMaterial;

// The decoded background picture and its zoom.
struct BackgroundPicture {
    RgbPicture picture;
    float zoomX = 1.f;
    float zoomY = 1.f;
    bool empty() const { return picture.empty() || picture.width <= 0 || picture.height <= 0; }
};

// A box of two corners (the view vector dialog draws them).
struct _GAB_OBJ {
    Point3d first;
    Point3d second;
};

// Why a scene file was refused; the user sees only the last record id, the
// reason tells tests and logs which rule the file broke.
enum class SceneLoadError {
    None,
    BadSignature,   // the header's text is not the scene signature
    ShortBlock,     // a fixed block (header, extents, settings, options, lamp, tail lengths) cut short
    TooManyLamps,   // more lamps than a scene holds
    ShortStream,    // a tag, record or trailer byte missing at the end of the file
    UnknownTag,     // a tag byte that announces nothing known
    CloseAtRoot,    // a close-group tag with no group open
    TooDeep,        // groups nested deeper than any walk may recurse
    ShortItemData,  // an object's own data runs past the end of the file, or its text length is negative
    MalformedBody,  // a B-rep body's faces do not hold together
    BadTailName,    // a tail name whose length is negative, too long or past the end
    NoMemory,       // the bodies' corners do not fit in memory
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
    // The attached material library (owned by the document), or null. Bodies
    // bound to it drop their bindings whenever it is replaced or detached.
    COrviMaterial* materialLibrary = nullptr;
    // Counts every change of the library, so that what was made from an
    // earlier one (texture objects) is not taken for the current one's.
    int libraryGeneration = 0;
    std::string backgroundPictureName;
    BackgroundPicture backgroundPicture;
    int objectCount = 0;
    int lastRecordId = 0;
    SceneLoadError loadError = SceneLoadError::None;

    double scale() const { return extents.scale(); }
};

}  // namespace q8
