// SPDX-License-Identifier: MIT
#include "navigation/CWRotator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "navigation/InputCodes.h"
#include "scene/SceneData.h"

namespace q8 {

namespace {

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

}  // namespace

Point3d CWRotator::ViewUp() const {
    return {0, 0, 1};
}

double CWRotator::PitchLimitedAngle(const Point3d& axis, double angle) const {
    const SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target();
    Point3d d = target - eye, k = axis, rising;
    if (!math_.Normalize(d) || !math_.Normalize(k)) return angle;
    // The axis is level, so the turn changes the pitch by the angle itself;
    // k x d tells whether a positive turn raises the view or lowers it.
    math_.Cross(k, d, &rising);
    if (rising.z == 0) return angle;
    const double direction = rising.z > 0 ? 1.0 : -1.0;
    const double pitch = Degrees(std::asin(std::clamp(d.z, -1.0, 1.0)));
    const double wanted = pitch + direction * angle;
    const double stop = 90.0 - kMinimumPitchToVertical;
    // Turns away from the vertical, and turns that stay short of the stop, go whole.
    if (std::fabs(wanted) <= stop || std::fabs(wanted) < std::fabs(pitch)) return angle;
    // Towards the vertical only as far as the stop; already there, not at all.
    if (std::fabs(pitch) >= stop) return 0.0;
    return direction * (std::clamp(wanted, -stop, stop) - pitch);
}

void CWRotator::Turn(const Point3d& axisPoint, double sign) {
    Point3d axis;
    if (!EyeAxisInWorld(axisPoint, axis)) return;
    double angle = sign * increment_;
    // Looking straight up or down would leave the viewing transform without a
    // horizon: a head turn up or down stops short of the vertical.
    if (axisPoint.y == 0) angle = PitchLimitedAngle(axis, angle);
    if (angle == 0) return;
    SceneExtents& c = camera_->extents;
    Matrix4d m;
    RotateAboutPivot(c.eye(), angle, axis, m);
    Point3d target, up;
    math_.TransformPoint(m, c.target(), target);
    math_.TransformPoint(m, c.up(), up);
    c.setTarget(target);
    c.setUp(up);
}

void CWRotator::StepXPlus(int dx, int dy, int w, int) {
    HorizontalStep(dx, dy, w, +1);
}
void CWRotator::StepXMinus(int dx, int dy, int w, int) {
    HorizontalStep(dx, dy, w, -1);
}
void CWRotator::StepYPlus(int dx, int dy, int, int h) {
    VerticalStep(dx, dy, h, -1);
}
void CWRotator::StepYMinus(int dx, int dy, int, int h) {
    VerticalStep(dx, dy, h, +1);
}

void CWRotator::KeyStep(int key, int a, int w, int h) {
    switch (key) {
        case VK_PRIOR:
            StepYMinus(0, h * a / 180, w, h);
            break;
        case VK_NEXT:
            StepYPlus(0, h * a / -180, w, h);
            break;
        case VK_LEFT:
            StepXPlus(w * a / 180, 0, w, h);
            break;
        case VK_RIGHT:
            StepXMinus(w * a / -180, 0, w, h);
            break;
        case VK_UP:
            if (motionKind_ != kMotionShift) motionKind_ = kMotionForward;
            StepYMinus(0, 1, w, h);
            break;
        case VK_DOWN:
            if (motionKind_ != kMotionShift) motionKind_ = kMotionForward;
            StepYMinus(0, -1, w, h);
            break;
        default:
            break;
    }
}

void CWRotator::TurnToPoint(int dx, int dy, int w, int h, int flags) {
    const int saved = motionKind_;
    motionKind_ = kMotionRotate;
    Drag(-dx / 4, 0, w, h);
    Drag(0, dy / 4, w, h);
    if (flags & MK_CONTROL) {
        motionKind_ = kMotionForward;
        MoveAlongView(camera_->pointingWalkCount, true);
    }
    motionKind_ = saved;
}

int CWRotator::ContextMenu(IPlatform& platform) {
    static constexpr int kCommands[3] = {kCmdWalkForward, kCmdHeadTurn, kCmdParallelShift};
    static constexpr const char* kLabels[3] = {"Вперед/назад", "Поворот головы", "Параллельный сдвиг"};
    return platform.PopupMenu(MenuWithKinds(kCommands, kLabels));
}

}  // namespace q8
