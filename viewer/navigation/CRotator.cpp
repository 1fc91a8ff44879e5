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
    stepDivisor_ = 10.0;
    if (std::abs(dy) < std::abs(dx))
        dx > 0 ? StepXPlus(dx, dy, w, h) : StepXMinus(dx, dy, w, h);
    else if (dy > 0)
        StepYPlus(dx, dy, w, h);
    else if (dy < 0)
        StepYMinus(dx, dy, w, h);
}

void CRotator::KeyDown(int key, int, int flags, int w, int h) {
    stepDivisor_ = 1.0;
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

bool CRotator::EyeAxisInWorld(const Point3d& axisPoint, Point3d& axis) const {
    Matrix4d view, inverse;
    ViewMatrix(view);
    if (!math_.Invert(view, inverse)) return false;
    Point3d a, b;
    math_.TransformPoint(inverse, {0, 0, 0}, a);
    math_.TransformPoint(inverse, axisPoint, b);
    axis = {b.x - a.x, b.y - a.y, b.z - a.z};
    return true;
}

void CRotator::SetIncrement(int delta, int size) {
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
    m[12] = pivot.x - turned.x;
    m[13] = pivot.y - turned.y;
    m[14] = pivot.z - turned.z;
}

void CRotator::MoveAlongView(int n, bool keepHeight) {
    SceneExtents& c = camera_->extents;
    Point3d eye = c.eye(), target = c.target();
    const Point3d d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!(length > 0.0)) return;
    const Point3d u{d.x / length, d.y / length, d.z / length};
    const double a = c.linearStep() * n / stepDivisor_;
    eye.x += u.x * a;
    eye.y += u.y * a;
    target.x += u.x * a;
    target.y += u.y * a;
    if (!keepHeight) {
        eye.z += u.z * a;
        target.z += u.z * a;
    }
    c.setEye(eye);
    c.setTarget(target);
}

void CRotator::ParallelShift(int dx, int dy) {
    SceneExtents& c = camera_->extents;
    Point3d eye = c.eye(), target = c.target();
    const Point3d d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    Point3d side, lift;
    math_.Cross(d, {0, 0, 1}, &side);
    if (!math_.Normalize(side)) return;
    math_.Cross(d, side, &lift);
    if (!math_.Normalize(lift)) return;
    const double unit = c.linearStep() / stepDivisor_;
    const bool sideways = std::abs(dy) < std::abs(dx);
    const double a = unit * (sideways ? dx : dy);
    const Point3d& v = sideways ? side : lift;
    target = {target.x - v.x * a, target.y - v.y * a, target.z - v.z * a};
    eye = {eye.x - v.x * a, eye.y - v.y * a, eye.z - v.z * a};
    c.setEye(eye);
    c.setTarget(target);
}

void CRotator::SetStandardView(int kind) {
    if (kind < 1 || kind > 7) return;
    SceneExtents& e = camera_->extents;
    const Point3d lo = e.corner(0), hi = e.corner(1);
    const double s = 2 * e.scale();
    const Point3d c{(lo.x + hi.x) / s, (lo.y + hi.y) / s, (lo.z + hi.z) / s};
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
