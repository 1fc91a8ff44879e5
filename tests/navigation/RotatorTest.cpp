// SPDX-License-Identifier: MIT
// Rotation and walk modes, checked against the camera fields and the
// viewing transform they compute, all in double precision without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RecordingPlatform.h"
#include "navigation/CRRotator.h"
#include "navigation/CWRotator.h"
#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "scene/SceneData.h"

namespace q8 {
namespace {

constexpr int kW = 800, kH = 600;
// Rounding of a few double operations.
constexpr double kTol = 1e-12;

double Distance(const Point3d& a, const Point3d& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Angle between two directions, degrees.
double AngleBetween(const Point3d& a, const Point3d& b) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::acos(std::clamp(dot / (Distance(a, {}) * Distance(b, {})), -1.0, 1.0)) * 180 /
           std::numbers::pi;
}

Point3d Minus(const Point3d& a, const Point3d& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

class RotatorTest : public ::testing::Test {
  protected:
    SceneData doc;
    CRRotator rotation;
    CWRotator walk;

    void SetUp() override {
        SceneExtents& e = doc.extents;
        e.set(0, Point3d{-1, -1, 0});
        e.set(24, Point3d{3, 1, 2});
        e.setScale(2.0);
        e.setEye({0, -4, 1});
        e.setTarget({0, 0, 1});
        e.setUp({0, 0, 1});
        e.setAngleStep(5);
        e.setLinearStep(0.5);
        rotation.SetCamera(&doc);
        walk.SetCamera(&doc);
    }
    SceneExtents& camera() { return doc.extents; }
};

// The target lies straight ahead, down the eye's -z; the up direction of the
// mode (the stored one, or +z when walking) points along the eye's +y.
TEST_F(RotatorTest, ViewMatrixLooksAlongTheViewWithTheModesUp) {
    camera().setUp({1, 0, 0});
    const CMatrix math;
    struct Case {
        CRotator* rotator;
        Point3d up;
    };
    for (const Case c : {Case{&rotation, {1, 0, 0}}, Case{&walk, {0, 0, 1}}}) {
        Matrix4d m;
        c.rotator->ViewMatrix(m);
        const Point3d t = camera().target();
        Point3d ahead, above;
        math.TransformPoint(m, t, ahead);
        math.TransformPoint(m, {t.x + c.up.x, t.y + c.up.y, t.z + c.up.z}, above);
        EXPECT_NEAR(ahead.x, 0, kTol);
        EXPECT_NEAR(ahead.y, 0, kTol);
        EXPECT_NEAR(ahead.z, -4, kTol);
        EXPECT_NEAR(above.x, 0, kTol);
        EXPECT_NEAR(above.y, 1, kTol);
        EXPECT_NEAR(above.z, -4, kTol);
    }
}

TEST_F(RotatorTest, DragTakesTheDominantAxisAndEqualMovesAreVertical) {
    rotation.Drag(5, 5, kW, kH);  // vertical: turns about the screen's horizontal axis
    EXPECT_NE(camera().eye().z, 1.0);

    SetUp();
    rotation.Drag(8, 3, kW, kH);  // horizontal: about the world vertical through the origin
    EXPECT_DOUBLE_EQ(camera().eye().z, 1.0);
    EXPECT_NEAR(AngleBetween(Point3d{0, -4, 0}, Point3d{camera().eye().x, camera().eye().y, 0}),
                8 * 180.0 / kW, kTol);

    SetUp();
    rotation.SetMotionKind(kMotionForward);
    rotation.Drag(9, 2, kW, kH);  // horizontal in kind 0: nothing
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
    rotation.Drag(0, 4, kW, kH);  // four tenths of a step forward
    EXPECT_DOUBLE_EQ(camera().eye().y, -4 + 4 * 0.5 / 10);
    EXPECT_DOUBLE_EQ(camera().target().y, 4 * 0.5 / 10);
}

TEST_F(RotatorTest, ArrowKeysTurnByWholePixelsAndPivotDecidesWhatMoves) {
    struct Case {
        int pivot;
        bool targetMoves;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}}) {
        SetUp();
        camera().setPivot(c.pivot);
        camera().setTarget({0.3, 0.4, 1});  // off every pivot's vertical
        const Point3d eye0 = camera().eye(), target0 = camera().target();
        rotation.KeyDown(VK_LEFT, 0, kW, kH);
        const double expected = (kW * 5 / 180) * 180.0 / kW;  // 4.95 degrees, not 5
        EXPECT_NEAR(expected, 4.95, 1e-12);
        EXPECT_NEAR(AngleBetween(Minus(target0, eye0), Minus(camera().target(), camera().eye())), expected,
                    kTol)
            << "pivot " << c.pivot;
        EXPECT_EQ(Distance(camera().target(), target0) > 1e-9, c.targetMoves) << "pivot " << c.pivot;
        EXPECT_NEAR(camera().eye().z, 1.0, kTol);  // about the world vertical
        EXPECT_EQ(rotation.GetMotionKind(), kMotionRotate);
    }
}

TEST_F(RotatorTest, TiltedCameraTurnsLeftAboutWorldZAndUpAboutItsOwnAxis) {
    camera().setEye({0, -4, 3});  // looking down
    camera().setPivot(1);
    rotation.KeyDown(VK_RIGHT, 0, kW, kH);
    EXPECT_NEAR(camera().eye().z, 3.0, kTol);
    EXPECT_NEAR(camera().up().z, 1.0, kTol);

    SetUp();
    camera().setEye({0, -4, 3});
    camera().setPivot(1);
    rotation.KeyDown(VK_UP, 0, kW, kH);
    // About the camera's horizontal (world x here): x stays, the distance to the target too.
    EXPECT_NEAR(camera().eye().x, 0, kTol);
    EXPECT_NEAR(Distance(camera().eye(), camera().target()), std::sqrt(16.0 + 4.0), kTol);
    EXPECT_GT(std::fabs(camera().eye().z - 3.0), 0.1);
    EXPECT_NEAR(camera().up().x, 0, kTol);
    EXPECT_GT(std::fabs(camera().up().y), 0.01);  // the up vector turned with it
}

TEST_F(RotatorTest, PageUpMovesOneWholeStepEvenWithShift) {
    rotation.SetMotionKind(kMotionShift);
    rotation.KeyDown(VK_PRIOR, MK_SHIFT, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().y, -3.5);
    EXPECT_DOUBLE_EQ(camera().target().y, 0.5);
    EXPECT_EQ(rotation.GetMotionKind(), kMotionShift);
    rotation.KeyDown(VK_NEXT, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
}

TEST_F(RotatorTest, ShiftArrowsShiftByWholeLinearSteps) {
    rotation.KeyDown(VK_LEFT, MK_SHIFT, kW, kH);
    // trunc(800 * 5 / 180) = 22 steps of 0.5 along side = normalize(d x z) = (1, 0, 0), subtracted.
    EXPECT_DOUBLE_EQ(camera().eye().x, -22 * 0.5);
    EXPECT_DOUBLE_EQ(camera().target().x, -22 * 0.5);
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
}

TEST_F(RotatorTest, UndefinedDirectionsLeaveTheCameraAlone) {
    camera().setTarget(camera().eye());  // eye on target
    rotation.SetMotionKind(kMotionForward);
    rotation.Drag(0, 10, kW, kH);
    walk.SetMotionKind(kMotionShift);
    walk.Drag(10, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
    EXPECT_DOUBLE_EQ(camera().target().y, -4);

    SetUp();
    camera().setEye({0, 0, 5});  // looking straight down: no side direction
    rotation.SetMotionKind(kMotionShift);
    rotation.Drag(10, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().x, 0);
    EXPECT_TRUE(std::isfinite(camera().eye().x));
}

TEST_F(RotatorTest, StandardViews) {
    rotation.SetStandardView(5);
    const Point3d c{0.5, 0, 0.5};  // box centre in scene units
    EXPECT_DOUBLE_EQ(camera().target().x, c.x);
    EXPECT_DOUBLE_EQ(camera().target().z, c.z);
    EXPECT_DOUBLE_EQ(camera().eye().x, c.x + 0.00001);
    EXPECT_DOUBLE_EQ(camera().eye().z, c.z + 1);
    EXPECT_DOUBLE_EQ(camera().up().z, 1);
    rotation.SetStandardView(7);
    EXPECT_DOUBLE_EQ(camera().eye().x, (c.x + 1) * 0.33);
    EXPECT_DOUBLE_EQ(camera().eye().y, (c.y + 1) * 0.87);
    const Point3d before = camera().eye();
    rotation.SetStandardView(8);  // not a standard view
    EXPECT_DOUBLE_EQ(camera().eye().x, before.x);
}

TEST_F(RotatorTest, WalkingKeepsTheHeightAndTheHeadTurnsAboutTheEye) {
    camera().setEye({0, -4, 3});  // head tilted down
    walk.KeyDown(VK_UP, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().z, 3);
    EXPECT_DOUBLE_EQ(camera().target().z, 1);
    EXPECT_NEAR(camera().eye().y, -4 + 0.5 * 4 / std::sqrt(20.0), 1e-12);  // shorter by the pitch

    SetUp();
    const Point3d eye = camera().eye();
    walk.KeyDown(VK_PRIOR, 0, kW, kH);  // head up
    EXPECT_DOUBLE_EQ(camera().eye().y, eye.y);
    EXPECT_GT(camera().target().z, 1);
    EXPECT_NEAR(AngleBetween(Point3d{0, 4, 0}, Minus(camera().target(), eye)), (kH * 5 / 180) * 180.0 / kH,
                kTol);

    SetUp();
    walk.KeyDown(VK_LEFT, 0, kW, kH);  // the viewer turns left
    EXPECT_LT(camera().target().x, 0);
}

TEST_F(RotatorTest, WalkShiftArrowAndViewVector) {
    walk.KeyDown(VK_UP, MK_SHIFT, kW, kH);  // shifts along the lifted axis instead of walking
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
    EXPECT_NEAR(std::fabs(camera().eye().z - 1), 0.5, 1e-12);

    camera().setUp({1, 2, 3});
    _VECTOR_VIEW view;
    walk.GetViewVector(view);
    EXPECT_EQ(view.up.z, 1);
    EXPECT_EQ(view.up.x, 0);
    rotation.GetViewVector(view);
    EXPECT_EQ(view.up.x, 1);
}

TEST_F(RotatorTest, TurnToPoint) {
    walk.TurnToPoint(0, 0, kW, kH, 0);  // the centre: nothing turns
    EXPECT_DOUBLE_EQ(camera().target().x, 0);
    walk.TurnToPoint(0, 0, kW, kH, MK_CONTROL);  // with Ctrl it still walks
    doc.pointingWalkCount = 5;
    EXPECT_DOUBLE_EQ(camera().eye().y, -4 + 5 * 0.5 / 10);

    SetUp();
    walk.TurnToPoint(kW / 2, 0, kW, kH, 0);  // the right edge: 22.5 degrees to the right
    EXPECT_NEAR(AngleBetween(Point3d{0, 4, 0}, Minus(camera().target(), camera().eye())), 22.5, kTol);
    EXPECT_GT(camera().target().x, 0);
    EXPECT_EQ(walk.GetMotionKind(), kMotionRotate);
}

TEST_F(RotatorTest, HeadStopsShortOfTheVertical) {
    for (int i = 0; i < 40; ++i) {
        walk.KeyDown(VK_PRIOR, 0, kW, kH);
    }
    const Point3d d = Minus(camera().target(), camera().eye());
    EXPECT_GT(AngleBetween(d, {0, 0, 1}), CWRotator::kMinimumPitchToVertical - 1e-9);
    EXPECT_TRUE(std::isfinite(camera().target().z));
}

// Angle between a direction and the nearer of straight up and straight down, degrees.
double ToVertical(const Point3d& d) {
    const double up = AngleBetween(d, {0, 0, 1});
    return std::min(up, 180 - up);
}

// After "Сверху" or "Снизу" the view is a hair off the vertical: slow head
// turns away from it go, only those towards it are refused.
TEST_F(RotatorTest, AfterTopOrBottomViewSlowHeadTurnsGoAwayFromTheVertical) {
    for (const int kind : {5, 6}) {
        SCOPED_TRACE(kind);
        SetUp();
        walk.SetStandardView(kind);
        const Point3d target0 = camera().target();
        const double start = ToVertical(Minus(target0, camera().eye()));
        ASSERT_LT(start, 0.001);
        walk.Drag(3, 0, kW, kH);  // a slow turn left or right
        EXPECT_GT(Distance(camera().target(), target0), 1e-9);

        int moved = 0;
        for (const int dy : {3, -3}) {
            SetUp();
            walk.SetStandardView(kind);
            walk.Drag(0, dy, kW, kH);
            const double after = ToVertical(Minus(camera().target(), camera().eye()));
            if (Distance(camera().target(), target0) > 1e-9) {
                ++moved;
                EXPECT_NEAR(after, start + 3 * 180.0 / kH, 1e-9);
            } else {
                EXPECT_EQ(after, start);
            }
        }
        EXPECT_EQ(moved, 1);  // exactly one of the two ways leads away from the vertical
    }
}

// A head turn towards the vertical goes as far as the stop and no further.
TEST_F(RotatorTest, HeadTurnTowardsTheVerticalStopsAtTheLimit) {
    for (const double sign : {1.0, -1.0}) {
        SetUp();
        const double a = 1.5 * std::numbers::pi / 180;  // 1.5 degrees off straight up (or down)
        const Point3d eye = camera().eye();
        camera().setTarget({eye.x, eye.y + std::sin(a), eye.z + sign * std::cos(a)});
        walk.KeyDown(sign > 0 ? VK_PRIOR : VK_NEXT, 0, kW, kH);  // 4.95 degrees further
        EXPECT_NEAR(ToVertical(Minus(camera().target(), eye)), CWRotator::kMinimumPitchToVertical, 1e-9);
        EXPECT_GT(camera().target().y, eye.y);                   // not over the top
        walk.KeyDown(sign > 0 ? VK_PRIOR : VK_NEXT, 0, kW, kH);  // at the stop: nothing
        EXPECT_NEAR(ToVertical(Minus(camera().target(), eye)), CWRotator::kMinimumPitchToVertical, 1e-9);
        walk.KeyDown(sign > 0 ? VK_NEXT : VK_PRIOR, 0, kW, kH);  // back down goes whole
        EXPECT_NEAR(ToVertical(Minus(camera().target(), eye)), 1 + (kH * 5 / 180) * 180.0 / kH, 1e-9);
    }
}

TEST_F(RotatorTest, ContextMenusCheckTheMotionKind) {
    test::RecordingPlatform platform;
    platform.menuAnswer = kCmdFrame;
    EXPECT_EQ(rotation.ContextMenu(platform), kCmdFrame);
    walk.SetMotionKind(kMotionShift);
    walk.ContextMenu(platform);
    ASSERT_EQ(platform.menus.size(), 2u);
    const auto checked = [](const std::vector<MenuItem>& items) {
        for (const auto& item : items)
            if (item.checked) return item.text;
        return std::string();
    };
    EXPECT_EQ(checked(platform.menus[0]), "Поворот детали");
    EXPECT_EQ(checked(platform.menus[1]), "Параллельный сдвиг");
}

}  // namespace
}  // namespace q8
