// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scene/SceneData.h"

namespace q8 {

// Environment files (".env") carry a scene's lighting and view settings from
// one run to the next: the scene's header with the signature over its first
// 11 bytes (the identity stamp at 16..23 ties the file to its scene), the view
// settings and options blocks, the lamp records in file units, the tail
// lengths and the two names.
inline constexpr char kEnvironmentSignature[] = "Q8ORVI_ENV";

// Why an environment file was not applied.
enum class EnvironmentResult {
    Ok,
    CannotRead,
    WrongSignature,
    OtherScene,
    CutShort,
    BadLampCount,
    NameTooLong,
    CannotWrite,
};

// What a file read carries, checked whole before any of it is applied.
struct Environment {
    SceneHeader header;
    ViewSettings viewSettings;
    SceneOptions options;
    std::vector<LampRecord> lamps;
    std::string libraryName;  // kept for the record; reading ignores it
    std::string pictureName;
};

// The file for `scene` naming `libraryName` (empty when no library is
// attached). Refuses what a reader would refuse: a lamp count outside 0..6 or
// a name over 623 bytes.
EnvironmentResult EncodeEnvironment(const SceneData& scene, const std::string& libraryName,
                                    std::vector<uint8_t>& out);

// Checks and decodes a whole file against the open scene's header. Anything
// not Ok leaves `out` unspecified.
EnvironmentResult ParseEnvironment(std::span<const uint8_t> bytes, const SceneHeader& sceneHeader,
                                   Environment& out);

// Puts the view settings, options, the lamps the new count names (the others
// keep their state), the ambient colour and the picture name into `scene`.
void ApplyEnvironment(const Environment& environment, SceneData& scene);

// Saves the file atomically; on failure `reason`, when given, tells the user why.
EnvironmentResult WriteEnvironmentFile(const std::string& path, const SceneData& scene,
                                       const std::string& libraryName, std::string* reason = nullptr);
EnvironmentResult ReadEnvironmentFile(const std::string& path, const SceneHeader& sceneHeader,
                                      Environment& out);

// A short English reason for the command line.
const char* EnvironmentResultText(EnvironmentResult result);

}  // namespace q8
