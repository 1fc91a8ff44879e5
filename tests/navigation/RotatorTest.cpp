// Rotation and walk modes, checked against the camera fields and the
// model-view matrix the GL stack holds after Apply.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RecordingPlatform.h"
#include "navigation/CRRotator.h"
#include "navigation/CWRotator.h"
#include "navigation/InputCodes.h"
#include "navigation/VectorView.h"
#include "platform/EglSurface.h"
#include "platform/GL.h"
#include "scene/SceneData.h"

namespace q8 {
namespace {

constexpr int kW = 800, kH = 600;
// The GL matrix stack works in single precision.
constexpr double kGl = 1e-5;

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
    EglSurface surface{16, 16};
    SceneData doc;
    CRRotator rotation;
    CWRotator walk;

    void SetUp() override {
        ASSERT_EQ(surface.Setup(), GlSetupStep::Ok);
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

TEST_F(RotatorTest, ApplyLoadsTheViewingTransform) {
    rotation.Apply();
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    Matrix4d mv;
    std::copy(m, m + 16, mv.begin());
    Point3d target;
    CMatrix().TransformPoint(mv, camera().target(), target);
    EXPECT_NEAR(target.x, 0, 1e-12);
    EXPECT_NEAR(target.y, 0, 1e-12);
    EXPECT_NEAR(target.z, -4, 1e-12);  // straight ahead, down the eye's -z
}

TEST_F(RotatorTest, DragTakesTheDominantAxisAndEqualMovesAreVertical) {
    rotation.Apply();
    rotation.Drag(5, 5, kW, kH);  // vertical: turns about the screen's horizontal axis
    EXPECT_NE(camera().eye().z, 1.0);

    SetUp();
    rotation.Apply();
    rotation.Drag(8, 3, kW, kH);  // horizontal: about the world vertical through the origin
    EXPECT_DOUBLE_EQ(camera().eye().z, 1.0);
    EXPECT_NEAR(AngleBetween(Point3d{0, -4, 0}, Point3d{camera().eye().x, camera().eye().y, 0}),
                8 * 180.0 / kW, kGl);

    SetUp();
    rotation.SetMotionKind(kMotionForward);
    rotation.Apply();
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
        rotation.Apply();
        const Point3d eye0 = camera().eye(), target0 = camera().target();
        rotation.KeyDown(VK_LEFT, 1, 0, kW, kH);
        const double expected = (kW * 5 / 180) * 180.0 / kW;  // 4.95 degrees, not 5
        EXPECT_NEAR(expected, 4.95, 1e-12);
        EXPECT_NEAR(AngleBetween(Minus(target0, eye0), Minus(camera().target(), camera().eye())), expected,
                    kGl)
            << "pivot " << c.pivot;
        EXPECT_EQ(Distance(camera().target(), target0) > 1e-9, c.targetMoves) << "pivot " << c.pivot;
        EXPECT_NEAR(camera().eye().z, 1.0, kGl);  // about the world vertical
        EXPECT_EQ(rotation.GetMotionKind(), kMotionRotate);
    }
}

TEST_F(RotatorTest, TiltedCameraTurnsLeftAboutWorldZAndUpAboutItsOwnAxis) {
    camera().setEye({0, -4, 3});  // looking down
    camera().setPivot(1);
    rotation.Apply();
    rotation.KeyDown(VK_RIGHT, 1, 0, kW, kH);
    EXPECT_NEAR(camera().eye().z, 3.0, kGl);
    EXPECT_NEAR(camera().up().z, 1.0, kGl);

    SetUp();
    camera().setEye({0, -4, 3});
    camera().setPivot(1);
    rotation.Apply();
    rotation.KeyDown(VK_UP, 1, 0, kW, kH);
    // About the camera's horizontal (world x here): x stays, the distance to the target too.
    EXPECT_NEAR(camera().eye().x, 0, kGl);
    EXPECT_NEAR(Distance(camera().eye(), camera().target()), std::sqrt(16.0 + 4.0), kGl);
    EXPECT_GT(std::fabs(camera().eye().z - 3.0), 0.1);
    EXPECT_NEAR(camera().up().x, 0, kGl);
    EXPECT_GT(std::fabs(camera().up().y), 0.01);  // the up vector turned with it
}

TEST_F(RotatorTest, PageUpMovesOneWholeStepEvenWithShift) {
    rotation.SetMotionKind(kMotionShift);
    rotation.Apply();
    rotation.KeyDown(VK_PRIOR, 1, MK_SHIFT, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().y, -3.5);
    EXPECT_DOUBLE_EQ(camera().target().y, 0.5);
    EXPECT_EQ(rotation.GetMotionKind(), kMotionShift);
    rotation.KeyDown(VK_NEXT, 1, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().y, -4);
}

TEST_F(RotatorTest, ShiftArrowsShiftByWholeLinearSteps) {
    rotation.Apply();
    rotation.KeyDown(VK_LEFT, 1, MK_SHIFT, kW, kH);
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
    rotation.Apply();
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
    walk.Apply();
    walk.KeyDown(VK_UP, 1, 0, kW, kH);
    EXPECT_DOUBLE_EQ(camera().eye().z, 3);
    EXPECT_DOUBLE_EQ(camera().target().z, 1);
    EXPECT_NEAR(camera().eye().y, -4 + 0.5 * 4 / std::sqrt(20.0), 1e-12);  // shorter by the pitch

    SetUp();
    walk.Apply();
    const Point3d eye = camera().eye();
    walk.KeyDown(VK_PRIOR, 1, 0, kW, kH);  // head up
    EXPECT_DOUBLE_EQ(camera().eye().y, eye.y);
    EXPECT_GT(camera().target().z, 1);
    EXPECT_NEAR(AngleBetween(Point3d{0, 4, 0}, Minus(camera().target(), eye)), (kH * 5 / 180) * 180.0 / kH,
                kGl);

    SetUp();
    walk.Apply();
    walk.KeyDown(VK_LEFT, 1, 0, kW, kH);  // the viewer turns left
    EXPECT_LT(camera().target().x, 0);
}

TEST_F(RotatorTest, WalkShiftArrowAndViewVector) {
    walk.Apply();
    walk.KeyDown(VK_UP, 1, MK_SHIFT, kW, kH);  // shifts along the lifted axis instead of walking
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
    walk.Apply();
    walk.TurnToPoint(0, 0, kW, kH, 0);  // the centre: nothing turns
    EXPECT_DOUBLE_EQ(camera().target().x, 0);
    walk.TurnToPoint(0, 0, kW, kH, MK_CONTROL);  // with Ctrl it still walks
    doc.pointingWalkCount = 5;
    EXPECT_DOUBLE_EQ(camera().eye().y, -4 + 5 * 0.5 / 10);

    SetUp();
    walk.Apply();
    walk.TurnToPoint(kW / 2, 0, kW, kH, 0);  // the right edge: 22.5 degrees to the right
    EXPECT_NEAR(AngleBetween(Point3d{0, 4, 0}, Minus(camera().target(), camera().eye())), 22.5, kGl);
    EXPECT_GT(camera().target().x, 0);
    EXPECT_EQ(walk.GetMotionKind(), kMotionRotate);
}

TEST_F(RotatorTest, HeadStopsShortOfTheVertical) {
    walk.Apply();
    for (int i = 0; i < 40; ++i) {
        walk.KeyDown(VK_PRIOR, 1, 0, kW, kH);
        walk.Apply();
    }
    const Point3d d = Minus(camera().target(), camera().eye());
    EXPECT_GT(AngleBetween(d, {0, 0, 1}), CWRotator::kMinimumPitchToVertical - 1e-9);
    EXPECT_TRUE(std::isfinite(camera().target().z));
}

TEST_F(RotatorTest, ContextMenusCheckTheMotionKind) {
    test::RecordingPlatform platform;
    platform.menuAnswer = kCmdFrame;
    EXPECT_EQ(rotation.ContextMenu(0, platform), kCmdFrame);
    walk.SetMotionKind(kMotionShift);
    walk.ContextMenu(0, platform);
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
