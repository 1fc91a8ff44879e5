// SPDX-License-Identifier: MIT
// Perspective, zoom window and zoom history arithmetic of the context.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "GlScene.h"
#include "math/CWV.h"
#include "render/GL.h"
#include "scene/SceneReader.h"

namespace q8 {
namespace {

using test::GlScene;
using test::SceneWriter;

SceneWriter Stage(double tangent) {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.viewAngleTangent = tangent;
    return w;
}

TEST(Projection, ResizeSetsTheSceneAngleAndSinglePrecisionNear) {
    GlScene s(Stage(0.5), 200, 100);
    ASSERT_TRUE(s.created());
    RectD zoom;
    double nearDistance = 0, farDistance = 0, angle = 0;
    s.gl().GetPerspective(zoom, nearDistance, farDistance, angle);
    EXPECT_DOUBLE_EQ(angle, 2 * std::atan(0.5) * 180 / std::numbers::pi);
    EXPECT_EQ(nearDistance, 0.009999999776482582);
    EXPECT_EQ(farDistance, 10.0);
    EXPECT_DOUBLE_EQ(zoom.x1, 0.5 * nearDistance);
    EXPECT_DOUBLE_EQ(zoom.y0, -0.5 * nearDistance);
}

// The camera matrices computed in double precision are those GL and GLU
// build (to their single precision), and applying the camera loads them.
TEST(Projection, CameraMatricesAreTheGlOnesAndApplyingLoadsThem) {
    GlScene s(Stage(0.5));
    ASSERT_TRUE(s.created());
    const CMatrix math;
    const auto near = [](const Matrix4d& ours, const GLdouble* gl, const char* what) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(ours[i], gl[i], 1e-5) << what << " element " << i;
    };
    GLdouble gl[16];
    Matrix4d ours;
    glMatrixMode(GL_MODELVIEW);
    struct View {
        Point3d eye, target, up;
    };
    for (const View& v :
         {View{{0, -4, 1}, {0, 0, 1}, {0, 0, 1}}, View{{1, 2, 3}, {-2, 0.5, 0}, {0.3, 1, 0.2}},
          View{{0.00001, 0, 1}, {0, 0, 0}, {0, 0, 1}}}) {
        glLoadIdentity();
        gluLookAt(v.eye.x, v.eye.y, v.eye.z, v.target.x, v.target.y, v.target.z, v.up.x, v.up.y, v.up.z);
        glGetDoublev(GL_MODELVIEW_MATRIX, gl);
        math.LookAt(v.eye, v.target, v.up, ours);
        near(ours, gl, "look-at");
    }
    for (const double angle : {4.95, -30.0, 90.0}) {
        glLoadIdentity();
        glRotated(angle, 1, -2, 0.5);
        glGetDoublev(GL_MODELVIEW_MATRIX, gl);
        math.Rotation(angle, {1, -2, 0.5}, ours);
        near(ours, gl, "rotation");
    }
    s.doc.extents.setUp({0, 0, 1});
    s.gl().ApplyProjection({0, 0, 160, 120});
    glGetDoublev(GL_MODELVIEW_MATRIX, gl);
    math.LookAt(s.doc.extents.eye(), s.doc.extents.target(), {0, 0, 1}, ours);
    near(ours, gl, "applied camera");
}

// The stored angle spans the shorter side of the client area.
TEST(Projection, AspectKeepsTheAngleOnTheShorterSide) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{200, 100}, Case{100, 200}, Case{120, 120}}) {
        GlScene s(Stage(1.0), c.width, c.height);
        ASSERT_TRUE(s.created());
        s.gl().ApplyProjection({0, 0, c.width, c.height});
        GLdouble p[16];
        glGetDoublev(GL_PROJECTION_MATRIX, p);
        // tan(angle / 2) = 1: the shorter side gets scale 1, the longer 1 / aspect.
        const double aspect = static_cast<double>(c.width) / c.height;
        EXPECT_NEAR(p[0], aspect >= 1 ? 1 / aspect : 1.0, 1e-9) << c.width << "x" << c.height;
        EXPECT_NEAR(p[5], aspect >= 1 ? 1.0 : aspect, 1e-9) << c.width << "x" << c.height;
    }
}

TEST(Projection, ZoomToFrameNarrowsTheWindowAndResizeResetsIt) {
    GlScene s(Stage(1.0), 200, 200);
    ASSERT_TRUE(s.created());
    const RectD before = s.gl().ZoomWindow();
    // The right half, upper half of the client (y runs down on the screen).
    s.gl().ZoomToFrame({0, 0, 200, 200}, {100, 0, 200, 100});
    const RectD after = s.gl().ZoomWindow();
    EXPECT_NEAR(after.x0, 0, 1e-15);
    EXPECT_NEAR(after.x1, before.x1, 1e-15);
    EXPECT_NEAR(after.y0, 0, 1e-15);
    EXPECT_NEAR(after.y1, before.y1, 1e-15);

    s.gl().SetFrustumShift(0.001, -0.002);
    s.gl().Resize(200, 200, true);
    const RectD reset = s.gl().ZoomWindow();
    EXPECT_DOUBLE_EQ(reset.x0, before.x0 + 0.001);
    EXPECT_DOUBLE_EQ(reset.y1, before.y1 - 0.002);
}

TEST(Projection, ZoomHistoryKeepsDepthPlusOne) {
    SceneWriter w = Stage(1.0);
    PreferSettings settings;
    settings.stUndo = 2;
    GlScene s(w, 100, 100, settings);
    ASSERT_TRUE(s.created());
    PixelRect r;
    EXPECT_EQ(s.gl().PopZoom(r), 0);
    for (int i = 0; i < 5; ++i) s.gl().PushZoom({i, i, i + 10, i + 10});
    EXPECT_EQ(s.gl().ZoomCount(), 3);
    EXPECT_EQ(s.gl().PopZoom(r), 3);
    EXPECT_EQ(r.left, 4);
    s.gl().PopZoom(r);
    s.gl().PopZoom(r);
    EXPECT_EQ(r.left, 2);  // the oldest two were dropped
    EXPECT_EQ(s.gl().ZoomCount(), 0);
}

TEST(Projection, WindowToViewportMapUsesOneScale) {
    CWV map;
    map.SetWindow({-1, -1, 1, 1});
    map.SetViewport({0, 0, 200, 100});  // wider than high: the height limits the scale
    EXPECT_DOUBLE_EQ(map.Kx(), 50);
    EXPECT_DOUBLE_EQ(map.Ky(), -50);
    EXPECT_DOUBLE_EQ(map.BackX(100), 0);
    EXPECT_DOUBLE_EQ(map.BackY(0), 1);  // the top of the screen is the top of the window
    map.SetWindow({2, 2, 2, 2});        // a degenerate window gets a scale of 1
    EXPECT_DOUBLE_EQ(std::fabs(map.Kx()), 1);
}

TEST(Projection, AContextFailureWaitsForTheReadingAndLeavesTheMessageToTheHost) {
    // A screen of 8 bits or fewer per pixel cannot be used; the reading
    // goes on until the context has failed.
    class PaletteSurface : public EglSurface {
      public:
        PaletteSurface() : EglSurface(10, 10) {}
        int ColourDepth() const override {
            asked = true;
            return 8;
        }
        mutable std::atomic<bool> asked{false};
    } surface;
    test::RecordingPlatform platform;
    COpenGL gl(platform, {});
    CQ8OrviDoc doc;
    const auto bytes = Stage(1.0).bytes();
    std::atomic<bool> read{false};
    const SceneLoader load = [&](SceneData& document, CZovNode& root) {
        while (!surface.asked) std::this_thread::yield();
        SceneSource source(bytes);
        read = LoadScene(source, document, root);
        return read.load();
    };
    EXPECT_FALSE(gl.Create(load, &surface, &doc));
    EXPECT_TRUE(read);  // Create returned only once the reading had ended
    EXPECT_EQ(gl.ContextFailure(), ContextResult::PaletteDisplay);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(gl.HasContext());
}

TEST(Projection, EveryContextFailureHasItsMessage) {
    const struct {
        ContextResult result;
        const char* message;
    } cases[] = {
        {ContextResult::Ok, ""},
        {ContextResult::PaletteDisplay, "Работа с палитрой не предусмотрена"},
        {ContextResult::ChoosePixelFormat, "ChoosePixelFormat::Error"},
        {ContextResult::SetPixelFormat, "SetPixelFormat::Error"},
        {ContextResult::CreateContext, "wglCreateContext::Error"},
        {ContextResult::MakeCurrent, "wglMakeCurrent::Error"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ContextResultText(c.result), c.message);
}

}  // namespace
}  // namespace q8
