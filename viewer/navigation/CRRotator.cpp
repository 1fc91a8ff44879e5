// SPDX-License-Identifier: MIT
#include "navigation/CRRotator.h"

#include "navigation/InputCodes.h"
#include "scene/SceneData.h"

namespace q8 {

Point3d CRRotator::ViewUp() const {
    return camera_->extents.up();
}

void CRRotator::Turn(const Point3d& axisPoint, double sign) {
    Point3d axis{0, 0, 1};
    // Left and right always turn about the world's vertical, whatever the tilt.
    if (!(axisPoint.x == 0 && axisPoint.y == 1 && axisPoint.z == 0) && !EyeAxisInWorld(axisPoint, axis))
        return;
    SceneExtents& c = camera_->extents;
    const int pivotKind = c.pivot();
    Point3d pivot{0, 0, 0};
    // Pivot kind 1 turns about the target, kind 2 turns about the scene box's centre divided by
    // the scale, and any other kind turns about the world origin.
    if (pivotKind == 1) {
        pivot = c.target();
    } else if (pivotKind == 2) {
        const Point3d lo = c.corner(0), hi = c.corner(1);
        const double s = c.scale();
        pivot = (lo + hi) / 2 / s;
    }
    Matrix4d m;
    RotateAboutPivot(pivot, sign * increment_, axis, m);
    Point3d eye = c.eye(), target = c.target(), up = c.up(), origin;
    // When the pivot is the target, the target is already fixed by the rotation, so transforming
    // it is skipped.
    if (pivotKind != 1) math_.TransformPoint(m, target, target);
    math_.TransformPoint(m, eye, eye);
    math_.TransformPoint(m, up, up);
    // Up is a direction, but TransformPoint also adds the matrix's translation. The transformed
    // origin is therefore subtracted from it below.
    math_.TransformPoint(m, {0, 0, 0}, origin);
    c.setEye(eye);
    c.setTarget(target);
    c.setUp(up - origin);
}

void CRRotator::StepXPlus(int dx, int dy, int w, int) {
    HorizontalStep(dx, dy, w, -1);
}
void CRRotator::StepXMinus(int dx, int dy, int w, int) {
    HorizontalStep(dx, dy, w, +1);
}
void CRRotator::StepYPlus(int dx, int dy, int, int h) {
    VerticalStep(dx, dy, h, -1);
}
void CRRotator::StepYMinus(int dx, int dy, int, int h) {
    VerticalStep(dx, dy, h, +1);
}

void CRRotator::KeyStep(int key, int a, int w, int h) {
    switch (key) {
        // The page keys always move along the view, whatever mode KeyDown picked, and KeyDown
        // restores the previous mode afterwards.
        case VK_PRIOR:
            motionKind_ = kMotionForward;
            StepYMinus(0, 1, w, h);
            break;
        case VK_NEXT:
            motionKind_ = kMotionForward;
            StepYPlus(0, -1, w, h);
            break;
        case VK_LEFT:
            // The step is chosen so that SetIncrement yields `a` degrees. For example, with a = 15
            // and w = 900, the step is 75 pixels and 75 × 180 / 900 = 15. Integer division
            // truncates small windows.
            StepXMinus(w * a / 180, 0, w, h);
            break;
        case VK_RIGHT:
            StepXPlus(w * a / -180, 0, w, h);
            break;
        case VK_UP:
            StepYMinus(0, h * a / 180, w, h);
            break;
        case VK_DOWN:
            StepYPlus(0, h * a / -180, w, h);
            break;
        default:
            break;
    }
}

// The result is whatever command the platform's popup returns.
int CRRotator::ContextMenu(IPlatform& platform) {
    static constexpr int kCommands[3] = {kCmdMoveForward, kCmdTurnPart, kCmdParallelShift};
    static constexpr const char* kLabels[3] = {"Вперед - назад", "Поворот детали", "Параллельный сдвиг"};
    return platform.PopupMenu(MenuWithKinds(kCommands, kLabels));
}

}  // namespace q8
