// SPDX-License-Identifier: MIT
// Frames drawn through the EGL context, checked by the colours the drawing
// rules imply.
#include <gtest/gtest.h>

#include <cmath>

#include "GlScene.h"
#include "platform/GlCurrent.h"
#include "render/GL.h"
#include "render/MeshBuffers.h"
#include "scene/RgbPicture.h"
#include "scene/SceneData.h"

namespace q8 {
namespace {

using test::GlScene;
using test::MakeRecord;
using test::Near;
using test::Rgb;
using test::SceneWriter;

SceneWriter Stage() {
    return test::FacingStage(0x00302010);
}

NodeRecord Body(int id, int colour, float transparency = 0.f) {
    NodeRecord r = MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    r.colour = colour;
    r.diffuse = 1.f;
    r.transparency = transparency;
    return r;
}

// A flat box facing the camera, spanning x and z from -size to size at depth y.
test::Bytes Panel(double size, double y) {
    return test::BrepData({test::BoxFace({-size, y, -size}, {size, y + 0.1, size})});
}

// Without lamps only the light model's global ambient (0.2) lights a body.
Rgb AmbientLit(int r, int g, int b) {
    return {static_cast<int>(std::lround(0.2 * r)), static_cast<int>(std::lround(0.2 * g)),
            static_cast<int>(std::lround(0.2 * b))};
}

TEST(GlRender, BackgroundAxesAndAnOpaqueBody) {
    SceneWriter w = Stage();
    w.item(Body(1, 0x000080FF), Panel(0.5, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created()) << (s.platform.messages.empty() ? "" : s.platform.messages[0]);
    s.draw();
    EXPECT_TRUE(Near(s.pixel(159, 0), {0x10, 0x20, 0x30}, 0));  // exact background
    EXPECT_TRUE(Near(s.pixel(80, 60), AmbientLit(0xFF, 0x80, 0x00)));

    // The axes gizmo draws in the lower-left quarter only.
    int gizmo = 0, elsewhere = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            const bool background = s.pixel(x, y) == Rgb{0x10, 0x20, 0x30};
            const bool body = std::abs(x - 80) < 30 && std::abs(y - 60) < 30;
            if (background || body) continue;
            (x < 40 && y >= 90 ? gizmo : elsewhere)++;
        }
    EXPECT_GT(gizmo, 10);
    EXPECT_EQ(elsewhere, 0);
}

// Bodies drawn from buffer objects in shared draws (from the second frame
// on) give the very picture that the first frame drew from the bodies'
// arrays in memory, and so does a new context. The mix covers neighbours
// that share a material or set none, both body types, a placement of its
// own, a hidden body, a line between bodies, a transparent body, and two
// panels at the same depth, where the order decides which one shows.
TEST(GlRender, SharedDrawsGiveTheSamePictureAsBodyByBody) {
    SceneWriter w = Stage();
    int id = 1;
    const int colours[] = {0x000080FF, 0x000080FF, 0x0000FF00, 0, 0x00FF0000, 0x00FF0000};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            NodeRecord r = Body(id++, colours[(row + column) % 6]);
            if (r.colour == 0) r.diffuse = 0.f;  // sets no material: the previous one stays
            r.bodyType = (row == 1) ? kBodyOneSided : kBodyTwoSided;
            if (row == 2 && column == 3) r.setHidden(true);
            if (row == 3 && column == 1) test::SetFileTranslation(r, {0.05, 0, 0.05});
            const double x = -1.5 + 0.5 * column, z = -1.0 + 0.5 * row;
            w.item(r, test::BrepData({test::BoxFace({x, 0, z}, {x + 0.4, 0.1, z + 0.4})}));
            if (row == 1 && column == 2)
                w.item(MakeRecord(id++, kKindLine), test::LineData(0, 1, {-2, -0.2, 0}, {2, -0.2, 0}));
        }
    w.item(Body(id++, 0x00FFFFFF), Panel(0.3, -0.5));
    w.item(Body(id++, 0x0000FFFF), Panel(0.3, -0.5));  // drawn second: hidden by the first
    w.item(Body(id++, 0x00FF00FF, 0.5f), Panel(0.2, -0.8));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.gl().SetBodyStorage(BodyStorage::BufferObjects);
    // A buffer a host left bound must not take the bodies' own arrays.
    GLuint hosts = 0;
    glGenBuffers(1, &hosts);
    glBindBuffer(GL_ARRAY_BUFFER, hosts);
    glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    s.draw();
    const RgbaImage first = s.image();
    EXPECT_FALSE(glIsBuffer(hosts + 1));  // one frame never uploads
    EXPECT_TRUE(Near(s.pixel(80, 60), AmbientLit(0xFF, 0xFF, 0xFF), 40));
    for (int frame = 2; frame <= 3; ++frame) {
        s.draw();
        EXPECT_TRUE(glIsBuffer(hosts + 1)) << frame;
        EXPECT_EQ(s.image().pixels, first.pixels) << frame;
    }
    ASSERT_TRUE(s.recreateContext());
    s.draw();
    s.draw();
    EXPECT_EQ(s.image().pixels, first.pixels);
}

// Left to the renderer, the bodies go into buffer objects only where these
// do not copy them into our own memory; the picture is the same either way.
TEST(GlRender, TheRendererDecidesWhetherBodiesGoIntoBufferObjects) {
    SceneWriter w = Stage();
    w.item(Body(1, 0x000080FF), Panel(0.5, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    GLuint before = 0;  // the frames' buffers get the names after this one
    glGenBuffers(1, &before);
    glBindBuffer(GL_ARRAY_BUFFER, before);
    s.draw();
    const RgbaImage first = s.image();
    for (int frame = 2; frame <= 3; ++frame) s.draw();
    EXPECT_EQ(s.image().pixels, first.pixels);
    EXPECT_EQ(static_cast<bool>(glIsBuffer(before + 1)),
              !RendersInProcessMemory(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
}

TEST(GlRender, TransparentBodyBlendsOverTheOpaqueOne) {
    SceneWriter w = Stage();
    // The transparent body comes first in the file: the passes still put it on top.
    w.item(Body(1, 0x0000FF00, 0.5f), Panel(0.3, -1)).item(Body(2, 0x000000FF), Panel(0.6, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();
    const Rgb back = AmbientLit(0xFF, 0, 0), front = AmbientLit(0, 0xFF, 0);
    EXPECT_TRUE(Near(s.pixel(80, 60), {(back[0] + front[0]) / 2, (back[1] + front[1]) / 2, 0}, 3));
    EXPECT_TRUE(Near(s.pixel(80 + 12, 60), back));  // only the opaque body there
}

TEST(GlRender, HiddenObjectsAreSkippedUnlessTheDisplayModeShowsThem) {
    for (int displayMode : {0, 1}) {
        SceneWriter w = Stage();
        w.displayMode = displayMode;
        NodeRecord hidden = Body(1, 0x00FFFFFF);
        hidden.flags = kFlagHidden;
        w.item(hidden, Panel(0.5, 0));
        GlScene s(w);
        ASSERT_TRUE(s.created());
        s.draw();
        const Rgb expected = displayMode ? AmbientLit(0xFF, 0xFF, 0xFF) : Rgb{0x10, 0x20, 0x30};
        EXPECT_TRUE(Near(s.pixel(80, 60), expected)) << "display mode " << displayMode;
    }
}

TEST(GlRender, OutlineModeDrawsEdgesOnly) {
    SceneWriter w = Stage();
    w.renderFlags = 4;
    w.item(Body(1, 0x00FFFFFF), Panel(0.5, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();
    // Inside the face, away from its edges and its diagonal.
    EXPECT_TRUE(Near(s.pixel(86, 54), {0x10, 0x20, 0x30}, 0));
    int edge = 0;
    for (int x = 0; x < 160; ++x)
        if (s.pixel(x, 60) != Rgb{0x10, 0x20, 0x30}) ++edge;
    EXPECT_GT(edge, 0);
}

TEST(GlRender, LampSymbolAtItsProjectedPositionAndPicking) {
    SceneWriter w = Stage();
    w.lamps = {{.cutoff = 180, .w = 1, .position = {0.6, 0, 0.4}, .colour = 0x0000FFFF, .size = 0.05}};
    w.item(Body(42, 0x00FF0000), Panel(0.3, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();

    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    ASSERT_EQ(gluProject(0.6, 0, 0.4, model, projection, viewport, &wx, &wy, &wz), GL_TRUE);
    const int lx = static_cast<int>(wx), ly = 120 - 1 - static_cast<int>(wy);
    EXPECT_TRUE(Near(s.pixel(lx, ly), {0xFF, 0xFF, 0}, 3));  // unlit, in the lamp's colour

    EXPECT_EQ(s.gl().Pick(80, 60), 42);
    EXPECT_EQ(s.gl().Pick(lx, ly), -0x4000);  // lamp 0
    EXPECT_EQ(s.gl().Pick(2, 2), -1);
}

// The guard makes a context current for its scope and leaves one that was
// current already as it was.
TEST(GlRender, TheGuardMakesCurrentForItsScopeOnly) {
    EglSurface surface(8, 8);
    ASSERT_EQ(surface.Setup(), GlSetupStep::Ok);
    for (const bool currentBefore : {false, true}) {
        if (currentBefore)
            ASSERT_TRUE(surface.MakeCurrent());
        else
            surface.DoneCurrent();
        {
            const GlCurrent current{&surface};
            EXPECT_TRUE(current) << currentBefore;
            EXPECT_TRUE(surface.IsCurrent()) << currentBefore;
        }
        EXPECT_EQ(surface.IsCurrent(), currentBefore);
    }
    EXPECT_FALSE(GlCurrent{nullptr});
}

// Picking, asking the driver and fitting a library picture outside a frame
// work in the view's own context while another is current (a dialog's,
// another view's), and a frame after them is the same picture.
TEST(GlRender, WorkOutsideAFrameUsesTheViewsOwnContext) {
    EglSurface other(16, 16);  // outlives the scene: the last surface ends the display
    SceneWriter w = Stage();
    w.item(Body(42, 0x00FF0000), Panel(0.3, 0));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();
    const RgbaImage first = s.image();

    ASSERT_EQ(other.Setup(), GlSetupStep::Ok);
    EXPECT_EQ(s.gl().Pick(80, 60), 42);
    ASSERT_TRUE(other.MakeCurrent());
    EXPECT_EQ(s.gl().Pick(2, 2), -1);
    ASSERT_TRUE(other.MakeCurrent());
    const std::optional<GlDriver> driver = s.gl().Driver();
    ASSERT_TRUE(driver.has_value());
    EXPECT_FALSE(driver->renderer.empty());
    EXPECT_NE(driver->version.find('.'), std::string::npos);
    other.DoneCurrent();
    RgbPicture picture;
    picture.width = 100;
    picture.height = 60;
    picture.pixels = AllocateZeroed<uint8_t>(picture.byteCount());
    s.gl().FitPicture(picture);
    EXPECT_EQ(picture.width, 128);
    EXPECT_EQ(picture.height, 64);

    ASSERT_TRUE(other.MakeCurrent());
    s.draw();
    EXPECT_EQ(s.image().pixels, first.pixels);
}

// Every symbol shows its lamp's colour, whatever material the scene left set.
TEST(GlRender, EveryLampSymbolIsUnlitInItsColour) {
    SceneWriter w = Stage();
    w.lamps = {{.cutoff = 180, .w = 1, .position = {-0.6, 0, 0}, .colour = 0x000000FF, .size = 0.1},
               {.cutoff = 30,
                .w = 1,
                .position = {0.6, 0, 0},
                .target = {0.6, 5, 0},
                .colour = 0x0000FF00,
                .size = 0.3}};
    w.item(Body(1, 0x00FF0000), Panel(0.2, 0));  // leaves a blue material set
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();
    EXPECT_TRUE(Near(s.pixel(80 - 14, 60), {0xFF, 0, 0}, 3));      // 24 pixels a unit
    EXPECT_TRUE(Near(s.pixel(80 + 14 + 5, 60), {0, 0xFF, 0}, 3));  // on the cone's wall
}

// A text is picked by its box; its letters with holes once crashed the
// driver's selection mode.
TEST(GlRender, TextIsPickedByItsBox) {
    SceneWriter w = Stage();
    NodeRecord text = test::MakeRecord(7, kKindText);
    // Upright, facing the camera: the text's plane turned from xy to xz.
    text.transform[5] = 0;
    text.transform[6] = -1;
    text.transform[9] = 1;
    text.transform[10] = 0;
    w.item(text, test::TextData(1, 0.5, "AB"));
    GlScene s(w);
    ASSERT_TRUE(s.created());
    s.draw();
    EXPECT_EQ(s.gl().Pick(86, 55), 7);   // between the letters' strokes too
    EXPECT_EQ(s.gl().Pick(70, 55), -1);  // left of its start
    EXPECT_EQ(s.gl().Pick(86, 75), -1);  // below its descent
}

TEST(GlRender, HiddenLampSymbolsAreNotPicked) {
    SceneWriter w = Stage();
    w.displayFilter = 2;
    w.lamps = {{.cutoff = 180, .w = 1, .position = {0, 0, 0}, .size = 0.2}};
    GlScene s(w);
    ASSERT_TRUE(s.created());
    EXPECT_EQ(s.gl().Pick(80, 60), -1);
}

}  // namespace
}  // namespace q8
