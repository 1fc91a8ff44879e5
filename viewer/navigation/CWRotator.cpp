#include "navigation/CWRotator.h"

#include <cmath>
#include <numbers>

#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "platform/GL.h"
#include "scene/SceneData.h"

namespace q8 {

void CWRotator::Apply() {
    const SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, 0, 0, 1);
}

void CWRotator::GetViewVector(_VECTOR_VIEW& view) const {
    const SceneExtents& c = camera_->extents;
    view.eye = c.eye();
    view.target = c.target();
    view.up = {0, 0, 1};
}

void CWRotator::Turn(const Point3d& axisPoint, double sign) {
    Matrix4d modelView, inverse;
    glMatrixMode(GL_MODELVIEW);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView.data());
    if (!math_.Invert(modelView, inverse)) return;
    Point3d a, b;
    math_.TransformPoint(inverse, {0, 0, 0}, a);
    math_.TransformPoint(inverse, axisPoint, b);
    const Point3d axis{b.x - a.x, b.y - a.y, b.z - a.z};
    SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye();
    glPushMatrix();
    glLoadIdentity();
    Matrix4d m;
    RotateAboutPivot(eye, sign * increment_, axis, m);
    glPopMatrix();
    Point3d target, up;
    math_.TransformPoint(m, c.target(), target);
    math_.TransformPoint(m, c.up(), up);
    // Looking straight up or down would leave the viewing transform without a horizon.
    const Point3d d{target.x - eye.x, target.y - eye.y, target.z - eye.z};
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length > 0 && std::fabs(d.z) / length > std::cos(kMinimumPitchToVertical * std::numbers::pi / 180))
        return;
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

bool CWRotator::KeyStep(int key, int a, int w, int h) {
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
            return false;
    }
    return true;
}

void CWRotator::TurnToPoint(int dx, int dy, int w, int h, int flags) {
    const int saved = motionKind_;
    motionKind_ = kMotionRotate;
    Drag(-dx / 4, 0, w, h);
    Drag(0, dy / 4, w, h);
    if (flags & MK_CONTROL) {
        motionKind_ = kMotionForward;
        MoveAlongView(camera_->pointingWalkCount, true);
        Apply();
    }
    motionKind_ = saved;
}

void CWRotator::ZoomToRect(int left, int, int w, int h, int rl, int rt, int rr, int rb) {
    ParallelShift((w / 2 - rl - (rr - rl) / 2) / 2, 0);
    Apply();
    ParallelShift(0, (h / 2 - rt - (rb - rt) / 2) / 2);
    Apply();
    SceneExtents& c = camera_->extents;
    const Point3d eye = c.eye(), target = c.target();
    const double dist =
        std::sqrt((target.x - eye.x) * (target.x - eye.x) + (target.y - eye.y) * (target.y - eye.y) +
                  (target.z - eye.z) * (target.z - eye.z));
    const double saved = c.linearStep();
    if (w - left != 0) {
        c.setLinearStep(dist - dist * (rr - rl) / (w - left));
        MoveAlongView(1, true);
        c.setLinearStep(saved);
    }
    Apply();
}

int CWRotator::ContextMenu(int, IPlatform& platform) {
    static constexpr int kCommands[3] = {kCmdWalkForward, kCmdHeadTurn, kCmdParallelShift};
    static constexpr const char* kLabels[3] = {"Вперед/назад", "Поворот головы", "Параллельный сдвиг"};
    return platform.PopupMenu(MenuWithKinds(kCommands, kLabels));
}

}  // namespace q8
