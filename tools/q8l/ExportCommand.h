// SPDX-License-Identifier: MIT
#pragma once

#include "OptionParsing.h"

namespace q8 {

// q8l export SCENE -o OUT.(glb|gltf|stl|obj|ply) [--library FILE.iml]
// [--env FILE.env] [--viewpoints FILE.lvp] [--unit mm|cm|m|in]
CommandRun AddExportCommand(CLI::App& command);

}  // namespace q8
