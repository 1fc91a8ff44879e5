// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/ForeignModel.h"

namespace q8 {

struct FileBytes;

// The extensions (lower case, without the dot) of the models of other
// programs the viewer opens, in the order the open dialog lists them.
inline constexpr const char* kForeignModelExtensions[] = {"stl", "obj", "ply", "gltf", "glb",
                                                          "3mf", "dae", "fbx", "3ds",  "wrl"};

// True for a lower-case extension of kForeignModelExtensions.
bool IsForeignModelExtension(const std::string& extension);

// Reads the file of a model, or one a model names, of at most `maxBytes`
// (never allocating more); false when it cannot be read or is larger, which
// `tooLarge` then tells.
bool ReadModelFile(const std::string& path, std::size_t maxBytes, FileBytes& out, bool* tooLarge = nullptr);

// The lower-case extension of `path` as the file system names it, without
// the dot: a name's leading dot starts no extension (".stl" has none).
std::string ModelExtension(const std::string& path);

// The folder where the files a model at `path` names are looked for.
std::string ModelFolder(const std::string& path);

// Reads the file of a model as ReadForeignModel does, with its reason in
// `why` when it cannot.
bool ReadForeignFile(const std::string& path, const ForeignLimits& limits, FileBytes& out, std::string& why);

// Reads the model at `path` by its extension. False with a one-line reason in
// `why` (without the file's name) when the file cannot be read, is malformed
// or goes past `limits`.
bool ReadForeignModel(const std::string& path, const ForeignLimits& limits, ForeignModel& model,
                      std::string& why);

// The same over bytes already in memory; the files they name (materials,
// buffers, pictures) are looked for in `folder`, none when it is empty.
bool ReadForeignModelBytes(std::span<const uint8_t> bytes, const std::string& extension,
                           const std::string& folder, const ForeignLimits& limits, ForeignModel& model,
                           std::string& why);

}  // namespace q8
