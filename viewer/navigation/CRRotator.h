#pragma once

#include "navigation/CRotator.h"

namespace q8 {

// Rotation mode: the scene is turned in front of the viewer.
class CRRotator : public CRotator {
public:
    void Apply() override;
};

}  // namespace q8
