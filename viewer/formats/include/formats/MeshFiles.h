// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AtomicSave.h"

namespace q8 {

struct ExportModel;

// The plain mesh formats, in the scene's own axes and file units, since
// none of them defines either. Each returns the file's bytes.

// Binary STL: every triangle with its facet normal.
std::vector<uint8_t> StlBytes(const ExportModel& model);
// Binary little-endian PLY: corners with normals and the material's colour
// as bytes (red, green, blue, alpha), faces as corner lists.
std::vector<uint8_t> PlyBytes(const ExportModel& model);
// OBJ with its material file and the pictures as PNG files beside `path`.
std::vector<FileToSave> ObjFiles(const ExportModel& model, const std::string& path);

// The file beside `path` that holds its picture `index`: "<stem>_<n>.png".
std::string PictureFileName(const std::string& path, int pictureNumber);

}  // namespace q8
