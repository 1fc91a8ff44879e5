// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "scene/SceneSource.h"

namespace q8 {

class CZovNode;
struct FileBytes;
struct SceneData;

// Node stream tags.
enum SceneTag : uint8_t { kTagItem1 = 1, kTagItem2 = 2, kTagItem3 = 3, kTagCloseGroup = 12, kTagEnd = 13 };

inline constexpr char kSceneSignature[] = "Q8ORVI";
// Deeper nesting than any real scene has; it bounds the recursion of every walk.
inline constexpr int kMaxGroupDepth = 1024;

// Reads a whole scene file into the document's data and below `root`.
// False on any format error; document.lastRecordId then names the last
// record read, for the error message, and document.loadError the reason.
bool LoadScene(SceneSource& file, SceneData& document, CZovNode& root);

// Reads a scene file for LoadScene: whole when it begins with the scene
// signature, else only its header, which LoadScene then refuses (so a huge
// file that is no scene is never read). False when the file cannot be read;
// pipes and devices are refused without waiting.
bool ReadSceneFile(const std::string& path, FileBytes& out);

}  // namespace q8
