// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "math/CMatrix.h"
#include "platform/Platform.h"
#include "render/CameraView.h"

namespace q8 {

struct SceneData;
struct _VECTOR_VIEW;

// Motion kinds of a drag.
enum MotionKind : int { kMotionForward = 0, kMotionRotate = 1, kMotionShift = 2 };

// A navigation mode: moves the document's camera (eye, target, up in its
// extents block). All camera arithmetic is done here in double precision,
// without GL; the context loads the resulting ViewMatrix when it draws.
class CRotator : public ICameraView {
  public:
    virtual ~CRotator() = default;

    // The document whose camera this rotator moves (not owned).
    void SetCamera(SceneData* camera) { camera_ = camera; }

    // A mouse drag of (dx, dy) pixels over a w x h client area.
    virtual void Drag(int dx, int dy, int w, int h);
    // A key press; `flags` carries MK_SHIFT while Shift is held. Arrows turn
    // (or shift, with Shift) by the camera's angle step; the motion kind is
    // what it was afterwards.
    virtual void KeyDown(int key, int flags, int w, int h);
    virtual void StepXPlus(int dx, int dy, int w, int h) = 0;
    virtual void StepXMinus(int dx, int dy, int w, int h) = 0;
    virtual void StepYPlus(int dx, int dy, int w, int h) = 0;
    virtual void StepYMinus(int dx, int dy, int w, int h) = 0;
    // Eye, target and the up direction the mode views with.
    virtual void GetViewVector(_VECTOR_VIEW& view) const;
    // Shows the mode's menu; the command chosen (0 for none), for the view to carry out.
    virtual int ContextMenu(IPlatform& platform) = 0;
    // Turns towards a point (dx, dy) from the client centre; `flags` may carry MK_CONTROL.
    virtual void TurnToPoint(int dx, int dy, int w, int h, int flags) = 0;

    // The viewing transform of the camera as this mode sees it.
    void ViewMatrix(Matrix4d& m) const override;

    // The standard views 1 ... 7, looking at the box centre from one scene unit away.
    void SetStandardView(int kind);
    void SetMotionKind(int kind) { motionKind_ = kind; }
    int GetMotionKind() const { return motionKind_; }

  protected:
    CRotator() = default;

    // The matrix that turns by `angle` degrees about `axis` through `pivot`.
    void RotateAboutPivot(const Point3d& pivot, double angle, const Point3d& axis, Matrix4d& m) const;
    // Screen axis `axisPoint` (eye coordinates, from the eye) as a world
    // direction; false when the view has no direction.
    bool EyeAxisInWorld(const Point3d& axisPoint, Point3d& axis) const;
    // Moves eye and target n linear steps (divided by the step divisor) along
    // the view; at fixed height in walk mode. Nothing when eye and target coincide.
    void MoveAlongView(int n, bool keepHeight);
    // Shifts eye and target sideways (|dy| < |dx|) or along the lifted axis.
    // Nothing when the view is vertical or eye and target coincide.
    void ParallelShift(int dx, int dy);
    void SetIncrement(int delta, int size);
    // The four steps: set the increment, then act by motion kind; `sign` is
    // the direction of a turn.
    void HorizontalStep(int dx, int dy, int w, double sign);
    void VerticalStep(int dx, int dy, int h, double sign);
    // A turn about an axis given by a point in eye coordinates.
    virtual void Turn(const Point3d& axisPoint, double sign) = 0;
    // The mode's step for one key, `a` being the angle step; other keys do nothing.
    virtual void KeyStep(int key, int a, int w, int h) = 0;
    // Walking keeps the eye's height; rotation mode moves along the view in 3-D.
    virtual bool KeepsHeight() const = 0;
    // The up direction handed to the viewing transform.
    virtual Point3d ViewUp() const = 0;
    std::vector<MenuItem> MenuWithKinds(const int (&kindCommands)[3], const char* const (&labels)[3]) const;

    CMatrix math_;
    SceneData* camera_ = nullptr;
    double increment_ = 0.0;  // degrees of the turn being carried out
    int motionKind_ = kMotionRotate;
    double stepDivisor_ = 1.0;
};

}  // namespace q8
