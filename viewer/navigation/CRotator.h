#pragma once

#include "render/CMatrix.h"

namespace q8 {

struct SceneData;

// A navigation mode: moves the document's camera and loads it into the
// model-view matrix.
class CRotator {
public:
    virtual ~CRotator() = default;

    // The document whose camera this rotator moves (not owned).
    void SetCamera(SceneData* camera) { camera_ = camera; }
    // Loads the camera into the model-view matrix.
    virtual void Apply() = 0;

protected:
    CMatrix math_;
    SceneData* camera_ = nullptr;
};

}  // namespace q8
