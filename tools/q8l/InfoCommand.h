#pragma once

#include <string>

namespace q8 {

class CQ8OrviDoc;
class CFeDrawer;

// The loaded scene as one JSON object (texts converted to UTF-8).
std::string SceneInfoJson(const CQ8OrviDoc& doc, const CFeDrawer& drawer);

// `q8l info SCENE`: prints the JSON; exit code 1 with the load message on failure.
int RunInfo(const std::string& path);

}  // namespace q8
