// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "formats/ForeignModel.h"

namespace q8 {

class CZovNode;
struct SceneData;

// Longest side of the texture a picture of an imported model becomes.
inline constexpr int kMaxForeignTextureSide = 1024;
// Above this many distinct colours of its corners, a mesh is drawn in their
// average instead of split into one body per colour.
inline constexpr std::size_t kMaxColourBodies = 64;

// Makes `model` a scene like one read from a scene file: the blocks a scene
// file would carry (extents from the geometry, a camera that shows the whole
// model, one lamp from the eye and a little ambient light) and, under `root`,
// a group for every node of the model (its name and transform kept) with a
// body for every mesh it holds. False with a one-line reason when the model
// is inconsistent, goes past `limits` or does not fit in memory.
bool BuildForeignScene(const ForeignModel& model, const ForeignLimits& limits, SceneData& document,
                       CZovNode& root, std::string& why);

// Reads the model at `path` (ReadForeignModel) and builds it.
bool LoadForeignScene(const std::string& path, SceneData& document, CZovNode& root, std::string& why);

}  // namespace q8
