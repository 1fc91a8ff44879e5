// SPDX-License-Identifier: MIT
#pragma once

#include "navigation/CRotator.h"

namespace q8 {

// Walk mode: the viewer walks through the scene at a fixed height and turns
// the head about the eye; the horizon stays level (up is always +z).
class CWRotator : public CRotator {
  public:
    void StepXPlus(int dx, int dy, int w, int h) override;
    void StepXMinus(int dx, int dy, int w, int h) override;
    void StepYPlus(int dx, int dy, int w, int h) override;
    void StepYMinus(int dx, int dy, int w, int h) override;
    int ContextMenu(IPlatform& platform) override;
    void TurnToPoint(int dx, int dy, int w, int h, int flags) override;

    // A head turn up or down stops at this angle (degrees) to the vertical,
    // where the view would become parallel to the fixed up direction; turns
    // away from the vertical always go.
    static constexpr double kMinimumPitchToVertical = 1.0;

  private:
    void KeyStep(int key, int a, int w, int h) override;
    // Turns the head about the eye.
    void Turn(const Point3d& axisPoint, double sign) override;
    // The part of a turn by `angle` about the level `axis` that keeps the
    // view at least the minimum pitch away from the vertical.
    double PitchLimitedAngle(const Point3d& axis, double angle) const;
    bool KeepsHeight() const override { return true; }
    Point3d ViewUp() const override;
};

}  // namespace q8
