// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/AtomicSave.h"

namespace q8 {

struct ExportModel;
struct ExportOptions;

// glTF 2.0: the bodies as meshes in metres, turned at the root node from the
// scene's z up to glTF's y up; materials as metal-free PBR with the library
// pictures; lamps as KHR_lights_punctual; the cameras as perspective cameras.
// `binary` gives one .glb with everything inside; otherwise a .gltf with its
// .bin and the pictures as PNG files beside it. Empty, with the reason, when
// the model does not fit the format.
std::vector<FileToSave> GltfFiles(const ExportModel& model, const std::string& path, bool binary,
                                  const ExportOptions& options, std::string* reason);

}  // namespace q8
