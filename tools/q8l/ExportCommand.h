// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace q8 {

// q8l export SCENE -o OUT.(glb|gltf|stl|obj|ply) [--library FILE.iml]
// [--env FILE.env] [--viewpoints FILE.lvp] [--unit mm|cm|m|in]
int RunExport(const std::vector<std::string>& args);

}  // namespace q8
