#pragma once

#include <string>

#include "scene/SceneData.h"

namespace q8 {

class CFeDrawer;

// The document of one open scene: the scene's data beside the drawer's tree.
class CQ8OrviDoc : public SceneData {
public:
    // Reads the scene file at `path` into this document and the drawer's tree.
    bool ReadScene(const std::string& path, CFeDrawer& drawer);
    // The user's message for a failed read: the path and the last record id.
    std::string LoadErrorMessage() const;
    const std::string& PathName() const { return path_; }

private:
    std::string path_;
};

}  // namespace q8
