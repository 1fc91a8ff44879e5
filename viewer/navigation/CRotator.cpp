// SPDX-License-Identifier: MIT
#include "navigation/CRotator.h"

#include <cmath>
#include <cstdlib>

#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "scene/SceneData.h"

namespace q8 {

// The steps change only the camera; each turn computes the view it starts
// from afresh, and the context loads the result when it draws.
void CRotator::Drag(int dx, int dy, int w, int h) {
    // A drag step uses a tenth of the camera's linear step per pixel, while KeyDown uses a full
    // step per unit.
    stepDivisor_ = 10.0;
    // The larger of |dx| and |dy| picks the direction. A tie goes vertical, and a zero move does
    // nothing.
    if (std::abs(dy) < std::abs(dx))
        dx > 0 ? StepXPlus(dx, dy, w, h) : StepXMinus(dx, dy, w, h);
    else if (dy > 0)
        StepYPlus(dx, dy, w, h);
    else if (dy < 0)
        StepYMinus(dx, dy, w, h);
}

void CRotator::KeyDown(int key, int flags, int w, int h) {
    stepDivisor_ = 1.0;
    // The mode is swapped for the key only and then restored, so the mode chosen from the menu
    // survives the key press.
    const int saved = motionKind_;
    motionKind_ = (flags & MK_SHIFT) ? kMotionShift : kMotionRotate;
    KeyStep(key, camera_->extents.angleStep(), w, h);
    motionKind_ = saved;
}

void CRotator::ViewMatrix(Matrix4d& m) const {
    const SceneExtents& c = camera_->extents;
    math_.LookAt(c.eye(), c.target(), ViewUp(), m);
}

void CRotator::GetViewVector(_VECTOR_VIEW& view) const {
    const SceneExtents& c = camera_->extents;
    view.eye = c.eye();
    view.target = c.target();
    view.up = ViewUp();
}

// The axis is the difference between the images of the eye-space origin and the axis point under
// the inverse view. It returns false, leaving the axis untouched, when the view is singular.
bool CRotator::EyeAxisInWorld(const Point3d& axisPoint, Point3d& axis) const {
    Matrix4d view, inverse;
    ViewMatrix(view);
    if (!math_.Invert(view, inverse)) return false;
    Point3d a, b;
    math_.TransformPoint(inverse, {0, 0, 0}, a);
    math_.TransformPoint(inverse, axisPoint, b);
    axis = b - a;
    return true;
}

void CRotator::SetIncrement(int delta, int size) {
    // The angle is proportional to the share of the window crossed, so a drag across the full
    // width turns 180 degrees.
    increment_ = static_cast<double>(std::abs(delta)) * 180.0 / size;
}

void CRotator::HorizontalStep(int dx, int dy, int w, double sign) {
    SetIncrement(dx, w);
    if (motionKind_ == kMotionRotate)
        Turn({0, 1, 0}, sign);
    else if (motionKind_ == kMotionShift)
        ParallelShift(dx, dy);
}

void CRotator::VerticalStep(int dx, int dy, int h, double sign) {
    SetIncrement(dy, h);
    // Forward motion exists only for vertical steps; a horizontal step in forward mode moves
    // nothing.
    if (motionKind_ == kMotionForward)
        MoveAlongView(dy, KeepsHeight());
    else if (motionKind_ == kMotionRotate)
        Turn({1, 0, 0}, sign);
    else if (motionKind_ == kMotionShift)
        ParallelShift(dx, dy);
}

void CRotator::RotateAboutPivot(const Point3d& pivot, double angle, const Point3d& axis, Matrix4d& m) const {
    // Translate to the pivot, turn, translate back: the pivot stays where it is.
    math_.Rotation(angle, axis, m);
    Point3d turned;
    math_.TransformPoint(m, pivot, turned);
    const Point3d back = pivot - turned;
    // The column-major translation entries are set so that the pivot maps onto itself. For
    // example, turning 90 degrees about z with pivot (1, 0, 0) gives turned = (0, 1, 0) and back =
    // (1, -1, 0), so the pivot lands on (1, 0, 0) again.
    m[12] = back.x;
    m[13] = back.y;
    m[14] = back.z;
}

void CRotator::MoveAlongView(int n, bool keepHeight) {
    SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target();
    const Point3d d = target - eye;
    const double length = Length(d);
    // When the eye and target coincide, or the length is NaN, there is no view direction and
    // nothing moves.
    if (!(length > 0.0)) return;
    // For example, a linear step of 5, n = 3 and a divisor of 10 move 1.5 units along the view.
    const double a = c.linearStep() * n / stepDivisor_;
    const Point3d step = d / length * a;
    // Walking keeps the height: the step's z is left out, not added as zero.
    const auto moved = [&](const Point3d& p) {
        return keepHeight ? Point3d{p.x + step.x, p.y + step.y, p.z} : p + step;
    };
    c.setEye(moved(eye));
    c.setTarget(moved(target));
}

void CRotator::ParallelShift(int dx, int dy) {
    SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target();
    const Point3d d = target - eye;
    Point3d side, lift;
    // The side vector d × z is horizontal. Looking straight up or down makes it zero, Normalize
    // fails and nothing shifts. The lift vector d × side is perpendicular to both the view and the
    // side vector.
    math_.Cross(d, {0, 0, 1}, &side);
    if (!math_.Normalize(side)) return;
    math_.Cross(d, side, &lift);
    if (!math_.Normalize(lift)) return;
    const double unit = c.linearStep() / stepDivisor_;
    // Eye and target move by the same step, so the view direction is unchanged.
    const bool sideways = std::abs(dy) < std::abs(dx);
    const double a = unit * (sideways ? dx : dy);
    const Point3d step = (sideways ? side : lift) * a;
    c.setEye(eye - step);
    c.setTarget(target - step);
}

void CRotator::SetStandardView(int kind) {
    // Kinds 1 to 7 index the eye table below; any other kind is ignored.
    if (kind < 1 || kind > 7) return;
    SceneExtents& e = camera_->extents;
    const Point3d lo = e.corner(0), hi = e.corner(1);
    // The divisor folds the halving and the scale together, giving (lo + hi) / 2 / scale.
    const double s = 2 * e.scale();
    const Point3d c = (lo + hi) / s;
    // Each of the first six eyes sits one unit from the centre. Top and bottom are nudged in x so
    // that the view direction is never parallel to the up vector (0, 0, 1) set below.
    const Point3d eyes[] = {
        {c.x, c.y + 1, c.z},
        {c.x, c.y - 1, c.z},
        {c.x + 1, c.y, c.z},
        {c.x - 1, c.y, c.z},
        {c.x + 0.00001, c.y, c.z + 1},
        {c.x + 0.00001, c.y, c.z - 1},
        {(c.x + 1) * 0.33, (c.y + 1) * 0.87, (c.z + 1) * 0.38},
    };
    e.setTarget(c);
    e.setEye(eyes[kind - 1]);
    e.setUp({0, 0, 1});
}

std::vector<MenuItem> CRotator::MenuWithKinds(const int (&kindCommands)[3],
                                              const char* const (&labels)[3]) const {
    std::vector<MenuItem> items;
    // The entry whose index equals motionKind_ is marked, so the three commands follow the mode
    // numbering 0 to 2.
    for (int kind = 0; kind < 3; ++kind)
        items.push_back({kindCommands[kind], labels[kind], kind == motionKind_});
    items.push_back({});
    items.push_back({kCmdFrame, "Рамка", false});
    items.push_back({kCmdInitialView, "Исходный вид", false});
    items.push_back({});
    items.push_back({kCmdRememberView, "Запомнить вектор", false});
    items.push_back({kCmdGoToView, "Перейти к...", false});
    items.push_back({});
    items.push_back({kCmdPhoto, "Фото...\tF9", false});
    items.push_back({});
    items.push_back({kCmdCopyToClipboard, "Копировать в буфер\tCtrl+C", false});
    items.push_back({kCmdCopyToFile, "Копировать в файл...", false});
    return items;
}

}  // namespace q8
