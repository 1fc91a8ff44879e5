// SPDX-License-Identifier: MIT
// Frames of a moving view: simplified, without what cannot be seen, yet the
// same bodies in the same colours; and the picture at rest is exact.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "GlScene.h"
#include "TempDir.h"
#include "platform/FrameLog.h"

namespace q8 {
namespace {

using test::SceneWriter;

// A square of n × n quads facing the eye, x from x0 over `size`, in the
// body's own coordinates.
test::FaceSpec Grid(double x0, double size, int n) {
    test::FaceSpec f;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) f.vertices.push_back({x0 + size * i / n, 0, -size / 2 + size * j / n});
    const auto at = [n](int i, int j) { return static_cast<int16_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    return f;
}

NodeRecord Body(int id, int32_t colour) {
    NodeRecord r = test::MakeRecord(id, kKindBrep);
    r.faceCount = 1;
    r.colour = colour;
    r.bodyType = kBodyTwoSided;
    return r;
}

SceneWriter Stage() {
    SceneWriter w;
    w.corner1 = {1, 0, 0};
    w.eye = {0, -5, 0};
    w.background = 0;
    return w;
}

// Four fine grids side by side, each in its own colour.
SceneWriter ColouredGrids() {
    SceneWriter w = Stage();
    for (int i = 0; i < 4; ++i)
        w.item(Body(i, test::kChannelColours[static_cast<std::size_t>(i)]),
               test::BrepData({Grid(-1.2 + 0.6 * i, 0.5, 24)}));
    return w;
}

// A body far out of sight that sets red, then one in the middle that sets
// no material of its own and so shows in red.
SceneWriter InheritedMaterial() {
    SceneWriter w = Stage();
    w.item(Body(1, test::kChannelColours[0]), test::BrepData({Grid(-100, 0.5, 24)}));
    NodeRecord plain = Body(2, 0);
    plain.diffuse = 0.f;
    plain.specular = 0.f;
    w.item(plain, test::BrepData({Grid(-0.5, 1.0, 24)}));
    return w;
}

std::set<int> ColoursShown(const RgbaImage& image) {
    std::set<int> shown;
    for (std::size_t at = 0; at + 3 < image.pixels.size(); at += 4)
        shown.insert(test::ChannelColourOf(image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]));
    shown.erase(-1);
    return shown;
}

TEST(GlMotion, MovingFramesShowTheSameBodiesAndRestFramesStayExact) {
    struct Case {
        const char* what;
        SceneWriter scene;
        std::set<int> colours;
    };
    const Case cases[] = {
        {"coloured grids", ColouredGrids(), {0, 1, 2, 3}},
        {"material of a body out of sight", InheritedMaterial(), {0}},
    };
    for (const Case& c : cases) {
        test::GlScene s(c.scene, 200, 150);
        ASSERT_TRUE(s.created()) << c.what;
        s.draw();
        const RgbaImage full = s.image();
        EXPECT_EQ(ColoursShown(full), c.colours) << c.what;

        // With the boxes known, bodies out of sight are left out: the
        // picture does not change by a pixel.
        s.gl().PrepareMotionDetail(true);
        s.draw();
        EXPECT_EQ(s.image().pixels, full.pixels) << c.what;

        // A machine far too slow for the budget: the coarsest level.
        s.gl().SetFrameBudget(1e-6);
        s.platform.interacting = true;
        s.draw();
        EXPECT_EQ(s.gl().LastFrameLevel(), kDetailLevels - 1) << c.what;
        EXPECT_TRUE(s.gl().LastFrameLightened());
        EXPECT_EQ(ColoursShown(s.image()), c.colours) << c.what;

        // The input ends: every triangle again, exactly.
        s.platform.interacting = false;
        s.draw();
        EXPECT_EQ(s.gl().LastFrameLevel(), 0);
        EXPECT_FALSE(s.gl().LastFrameLightened());
        EXPECT_EQ(s.image().pixels, full.pixels) << c.what;
    }
}

// Above MaxObj objects a moving frame is thinned out only when even the
// coarsest simplified level is over the budget.
TEST(GlMotion, SimplifiedScenesAreThinnedOnlyOverTheBudget) {
    PreferSettings settings;
    settings.maxObj = 1;
    settings.maxEvery = 2;
    struct Case {
        bool simplified;
        double budgetMs;
        bool thinned;
        std::set<int> colours;
    };
    const Case cases[] = {
        {false, 1e9, true, {0, 2}},  // nothing simplified yet: thinned as ever
        {true, 1e9, false, {0, 1, 2, 3}},
        {true, 1e-6, true, {0, 2}},
    };
    for (const Case& c : cases) {
        test::GlScene s(ColouredGrids(), 200, 150, settings);
        ASSERT_TRUE(s.created());
        s.draw();
        if (c.simplified) s.gl().PrepareMotionDetail(true);
        s.gl().SetFrameBudget(c.budgetMs);
        s.platform.interacting = true;
        s.draw();
        EXPECT_EQ(s.gl().LastFrameThinned(), c.thinned) << c.simplified << " " << c.budgetMs;
        EXPECT_EQ(ColoursShown(s.image()), c.colours) << c.simplified << " " << c.budgetMs;
    }
}

TEST(GlMotion, EachFrameIsLoggedWithWhatItDrew) {
    test::TempDir dir;
    const std::string path = dir.file("frames.log");
    test::GlScene s(ColouredGrids(), 200, 150);
    ASSERT_TRUE(s.created());
    auto log = FrameLog::Open(path, FrameLog::Clock::now());
    ASSERT_NE(log, nullptr);
    s.platform.frames = log.get();
    s.draw();
    s.gl().PrepareMotionDetail(true);
    s.gl().SetFrameBudget(1e-6);
    s.platform.interacting = true;
    s.draw();
    s.draw();
    s.platform.frames = nullptr;

    constexpr long long kTriangles = 4 * 2 * 24 * 24;
    std::ifstream in(path);
    std::string line;
    double lastEnd = -1;
    int lines = 0;
    for (; std::getline(in, line); ++lines) {
        std::istringstream fields(line);
        double end = 0, ms = 0;
        long long drawn = 0, total = 0;
        std::string rest;
        ASSERT_TRUE(fields >> end >> ms >> drawn >> total) << line;
        EXPECT_FALSE(fields >> rest) << line;
        EXPECT_GE(end, lastEnd);
        EXPECT_GE(ms, 0);
        EXPECT_EQ(total, kTriangles);
        // The first frame draws every triangle, the moving ones far fewer.
        if (lines == 0)
            EXPECT_EQ(drawn, kTriangles);
        else
            EXPECT_LT(drawn, kTriangles / 8) << line;
        lastEnd = end;
    }
    EXPECT_EQ(lines, 3);
}

}  // namespace
}  // namespace q8
