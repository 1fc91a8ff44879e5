// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "OptionParsing.h"

namespace q8 {

class CQ8OrviDoc;
class CFeDrawer;

// The loaded scene as one JSON object (texts converted to UTF-8).
std::string SceneInfoJson(const CQ8OrviDoc& doc, const CFeDrawer& drawer);

// `q8l info SCENE [--library FILE.iml] [--env FILE.env]`: prints the JSON;
// exit code 1 with the load message or the reason on failure.
CommandRun AddInfoCommand(CLI::App& command);

}  // namespace q8
