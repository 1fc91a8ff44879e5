#pragma once

#include "scene/CZovNode.h"
#include "scene/SceneSource.h"

namespace q8 {

struct SceneData;

// The scene drawer: owns the node tree of one open scene.
class CFeDrawer {
public:
    explicit CFeDrawer(SceneData* document) : document_(document), root_(document) {}

    bool LoadScene(SceneSource& file);
    CZovNode& Root() { return root_; }
    const CZovNode& Root() const { return root_; }

private:
    SceneData* document_;
    CZovNode root_;
};

}  // namespace q8
