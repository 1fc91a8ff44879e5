// SPDX-License-Identifier: MIT
// The ray-traced photo against the view's picture of the same scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "GlScene.h"
#include "LibraryWriter.h"
#include "photo/PhotoJob.h"
#include "photo/PhotoTracer.h"
#include "render/GL.h"

namespace q8 {
namespace {

using test::GlScene;
using test::MakeRecord;
using test::Rgb;
using test::SceneWriter;

constexpr int32_t kGrey = 0x808080;

NodeRecord Coloured(int id, int32_t colour) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    r.colour = colour;
    return r;
}

test::Bytes Box(const Point3d& lo, const Point3d& hi) {
    return test::BrepData({test::BoxFace(lo, hi)});
}

// A grey floor a unit below the camera's axis, the camera five units before it.
SceneWriter Floor() {
    SceneWriter w = test::FacingStage(0x000000);
    w.item(Coloured(1, kGrey), Box({-3, -1, -1.05}, {3, 3, -1}));
    return w;
}

std::shared_ptr<const PhotoScene> PhotoSceneOf(GlScene& s) {
    PhotoCamera camera;
    camera.width = s.width();
    camera.height = s.height();
    camera.projection = s.gl().ProjectionMatrix(camera.width, camera.height);
    s.rotator().ViewMatrix(camera.view);
    return std::make_shared<const PhotoScene>(MakePhotoScene(s.doc, s.gl().Drawer()->Root(), camera));
}

RgbaImage Photo(GlScene& s, int passes) {
    PhotoTracer tracer(PhotoSceneOf(s), 2);
    EXPECT_TRUE(tracer.Ready()) << tracer.Error();
    const std::atomic<bool> stop{false};
    for (int i = 0; i < passes; ++i) EXPECT_TRUE(tracer.RenderPass(stop));
    return tracer.Image();
}

Rgb PixelOf(const RgbaImage& image, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]};
}

int Brightness(const Rgb& c) {
    return c[0] + c[1] + c[2];
}

// Where a scene point shows in the picture, as the view projects it.
std::pair<int, int> PixelAt(GlScene& s, const Point3d& p) {
    Matrix4d view, all;
    s.rotator().ViewMatrix(view);
    const CMatrix math;
    math.Multiply(s.gl().ProjectionMatrix(s.width(), s.height()), view, all);
    const double x = all[0] * p.x + all[4] * p.y + all[8] * p.z + all[12];
    const double y = all[1] * p.x + all[5] * p.y + all[9] * p.z + all[13];
    const double w = all[3] * p.x + all[7] * p.y + all[11] * p.z + all[15];
    return {static_cast<int>((x / w + 1) / 2 * s.width()), static_cast<int>((1 - y / w) / 2 * s.height())};
}

TEST(PhotoTest, TheProjectionIsTheOneTheFrameSets) {
    GlScene s(Floor(), 160, 100);
    ASSERT_TRUE(s.created());
    s.gl().SetFrustumShift(0.002, -0.001);
    s.gl().ResetPerspective();
    s.gl().ZoomToFrame({0, 0, 160, 100}, {20, 10, 120, 70});
    s.draw();
    std::array<double, 16> gl{};
    glGetDoublev(GL_PROJECTION_MATRIX, gl.data());
    const Matrix4d ours = s.gl().ProjectionMatrix(160, 100);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(ours[i], gl[i], 1e-6 * (1 + std::fabs(gl[i]))) << i;  // GL keeps floats
}

// A box and a point lamp over the floor: the floor point the box hides from
// the lamp is dark in the photo, while the view lights it like any other.
TEST(PhotoTest, ABodyCastsItsShadowAwayFromTheLamp) {
    struct Case {
        const char* name;
        Point3d boxLow, boxHigh, lamp, shadowed, lit;
    };
    const Case cases[] = {
        {"lamp beside the box",
         {-0.3, 0, -1},
         {0.3, 0.6, -0.4},
         {-2, 0.3, -0.7},
         {1, 0.3, -1},
         {1, -0.6, -1}},
        {"lamp above the box", {-0.3, 0, -0.5}, {0.3, 0.6, -0.3}, {0, 0.3, 1}, {0, 0.3, -1}, {1, 0.3, -1}},
    };
    for (const Case& c : cases) {
        SceneWriter w = Floor();
        w.lamps = {{.range = 3, .position = c.lamp, .specular = 0, .size = 0.02}};
        w.item(Coloured(2, kGrey), Box(c.boxLow, c.boxHigh));
        GlScene s(w);
        ASSERT_TRUE(s.created());
        s.draw();
        const RgbaImage photo = Photo(s, 8);
        const auto [sx, sy] = PixelAt(s, c.shadowed);
        const auto [lx, ly] = PixelAt(s, c.lit);
        const double viewRatio = Brightness(s.pixel(sx, sy)) / double(Brightness(s.pixel(lx, ly)));
        const double photoRatio =
            Brightness(PixelOf(photo, sx, sy)) / double(Brightness(PixelOf(photo, lx, ly)));
        EXPECT_GT(viewRatio, 0.7) << c.name;
        EXPECT_LT(photoRatio, 0.35) << c.name;
        EXPECT_GT(Brightness(PixelOf(photo, lx, ly)), 150) << c.name;
    }
}

// A lamp that goes with the eye (the headlight of a model of another
// program) lights in the photo what it lights in the view: here the wall
// facing the camera, which a lamp above would leave in the ambient light.
TEST(PhotoTest, ALampAtTheEyeShinesFromTheEye) {
    SceneWriter w = test::FacingStage(0x000000);
    w.lamps = {{.cutoff = 180, .w = 0, .position = {0, 0, 1}, .specular = 0}};
    w.item(Coloured(1, kGrey), Box({-1, 0, -1}, {1, 0.1, 1}));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.doc.lamps[0].SetAtEye(true);
    s.draw();
    const RgbaImage photo = Photo(s, 2);
    const auto [x, y] = PixelAt(s, {0.2, 0, 0.2});
    const int view = Brightness(s.pixel(x, y));
    EXPECT_GT(view, 300);
    EXPECT_GT(Brightness(PixelOf(photo, x, y)), view * 7 / 10);
}

TEST(PhotoTest, OutsideASpotsConeOnlyTheAmbientLight) {
    SceneWriter w = Floor();
    w.lamps = {{.cutoff = 20, .position = {0, 0.5, 1}, .target = {0, 0.5, -1}, .specular = 0, .size = 0}};
    GlScene s(w);
    ASSERT_TRUE(s.created());
    const RgbaImage photo = Photo(s, 8);
    const auto [ix, iy] = PixelAt(s, {0, 0.5, -1});
    const auto [ox, oy] = PixelAt(s, {1.5, 0.5, -1});
    // Grey 0.5 under the lighting model's ambient 0.2, less what the floor hides of the sky.
    const int ambient = 3 * static_cast<int>(0.5 * 0.2 * 255 + 1);
    EXPECT_LE(Brightness(PixelOf(photo, ox, oy)), ambient);
    EXPECT_GT(Brightness(PixelOf(photo, ox, oy)), ambient / 2);
    EXPECT_GT(Brightness(PixelOf(photo, ix, iy)), 3 * 100);
}

// A red square on green, turned off the pixel grid and lit from the camera.
SceneWriter TurnedSquare(float transparency) {
    SceneWriter w = test::FacingStage(0x00FF00);
    w.lamps = {{.w = 0, .position = {0, -1, 0}, .specular = 0}};
    w.displayFilter = kFilterNoLampSymbols;
    test::FaceSpec square;
    const double c = std::cos(0.5), s = std::sin(0.5), h = 0.8;
    for (const auto& [x, z] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}})
        square.vertices.push_back({c * x - s * z, 0, s * x + c * z});
    square.triangles = {{0, 1, 2}, {0, 2, 3}};
    NodeRecord r = Coloured(1, 0x0000FF);
    r.bodyType = kBodyTwoSided;
    r.transparency = transparency;
    w.item(r, test::BrepData({square}));
    return w;
}

TEST(PhotoTest, EdgesOffThePixelGridAreBlendedWhereTheViewHasNone) {
    GlScene s(TurnedSquare(0));
    ASSERT_TRUE(s.created());
    s.draw();
    const RgbaImage photo = Photo(s, 16);
    const auto mixed = [](const Rgb& c) { return c[0] > 40 && c[1] > 40; };
    int viewMixed = 0, photoMixed = 0, differ = 0;
    for (int y = 1; y + 1 < s.height(); ++y)
        for (int x = 1; x + 1 < s.width(); ++x) {
            if (x < s.width() / 4 + 2 && y > 3 * s.height() / 4 - 2) continue;  // the view's axes
            viewMixed += mixed(s.pixel(x, y));
            photoMixed += mixed(PixelOf(photo, x, y));
            // Away from the edges the photo shows what the view shows: the same camera.
            bool inside = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) inside = inside && s.pixel(x + dx, y + dy) == s.pixel(x, y);
            if (inside && !test::Near(PixelOf(photo, x, y), s.pixel(x, y), 8)) ++differ;
        }
    EXPECT_EQ(viewMixed, 0);
    EXPECT_GT(photoMixed, 60);  // of some 200 pixels along the edges
    EXPECT_EQ(differ, 0);
}

TEST(PhotoTest, ASeeThroughBodyLetsTheBackgroundThrough) {
    GlScene s(TurnedSquare(0.5f));
    ASSERT_TRUE(s.created());
    const RgbaImage photo = Photo(s, 2);
    EXPECT_TRUE(test::Near(PixelOf(photo, s.width() / 2, s.height() / 2), {128, 128, 0}, 3));
}

TEST(PhotoTest, ATexturedBodyShowsItsPicture) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("q8-photo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    test::LibraryWriter lib;
    lib.pictures = {test::PictureSpec(test::TwoBandJpeg(16, 16, {0, 200, 0}, {0, 0, 200}))};
    lib.materials = {test::MaterialSpec{.picture = 1}};
    lib.save((dir / "lib").string());
    SceneWriter w = test::FacingStage(0x000000);
    NodeRecord r = Coloured(1, 0x0000FF);
    r.material = 1;
    r.textureCombine = 1;  // decal: the picture's own colours
    w.item(r, Box({-0.5, 0, -0.5}, {0.5, 0.1, 0.5}));
    w.lamps = {{.w = 0, .position = {0, -1, 0}, .diffuse = 0.8, .specular = 0}};
    GlScene s(w);
    ASSERT_TRUE(s.created());
    ASSERT_EQ(s.doc.AttachLibrary((dir / "lib.iml").string(), s.platform, *s.gl().Drawer(), true), 1);
    s.draw();
    const RgbaImage photo = Photo(s, 2);
    std::filesystem::remove_all(dir);
    // Both bands of the picture, where the view shows them.
    for (const Point3d& p : {Point3d{0, 0, 0.3}, Point3d{0, 0, -0.3}}) {
        const auto [x, y] = PixelAt(s, p);
        const Rgb view = s.pixel(x, y), ours = PixelOf(photo, x, y);
        EXPECT_GT(view[1] + view[2], 150);
        EXPECT_EQ(ours[1] > ours[2], view[1] > view[2]) << p.z;
        EXPECT_GT(ours[1] + ours[2], 150) << p.z;
        EXPECT_LT(ours[0], 30) << p.z;
    }
}

TEST(PhotoTest, AStoppedPassLeavesThePictureOfTheFinishedOnes) {
    GlScene s(TurnedSquare(0));
    ASSERT_TRUE(s.created());
    PhotoTracer tracer(PhotoSceneOf(s), 2);
    std::atomic<bool> stop{false};
    ASSERT_TRUE(tracer.RenderPass(stop));
    const RgbaImage before = tracer.Image();
    stop = true;
    EXPECT_FALSE(tracer.RenderPass(stop));
    EXPECT_EQ(tracer.Passes(), 1);
    EXPECT_EQ(tracer.Image().pixels, before.pixels);
}

// The job works on its copy of the scene: closing the scene does not touch
// it, and stopping ends it at once.
TEST(PhotoTest, AJobOutlivesTheSceneAndStopsAtOnce) {
    std::shared_ptr<const PhotoScene> copy;
    {
        GlScene s(TurnedSquare(0));
        ASSERT_TRUE(s.created());
        copy = PhotoSceneOf(s);
    }
    PhotoJob done(copy, 3);
    while (done.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(done.PassesDone(), 3);
    RgbaImage picture;
    EXPECT_TRUE(done.TakePicture(picture));
    EXPECT_EQ(picture.width, 160);
    EXPECT_FALSE(done.TakePicture(picture));
    EXPECT_TRUE(done.Error().empty());

    PhotoJob stopped(copy, 1 << 30);
    stopped.Stop();
    EXPECT_FALSE(stopped.Running());
    EXPECT_LT(stopped.PassesDone(), 1 << 30);
}

}  // namespace
}  // namespace q8
