// SPDX-License-Identifier: MIT
#pragma once

#include "navigation/CRotator.h"

namespace q8 {

// Rotation mode: the scene is turned in front of the viewer about the pivot
// the camera names (origin, target or box centre).
class CRRotator : public CRotator {
  public:
    void StepXPlus(int dx, int dy, int w, int h) override;
    void StepXMinus(int dx, int dy, int w, int h) override;
    void StepYPlus(int dx, int dy, int w, int h) override;
    void StepYMinus(int dx, int dy, int w, int h) override;
    int ContextMenu(IPlatform& platform) override;
    void TurnToPoint(int, int, int, int, int) override {}

  private:
    void KeyStep(int key, int a, int w, int h) override;
    // Turns the scene about the pivot; left and right about the world vertical.
    void Turn(const Point3d& axisPoint, double sign) override;
    bool KeepsHeight() const override { return false; }
    Point3d ViewUp() const override;
};

}  // namespace q8
