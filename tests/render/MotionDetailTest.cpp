// SPDX-License-Identifier: MIT
// What frames of a moving view draw: the level chooser, the view culler and
// the simplified copies of the bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "LoadedScene.h"
#include "render/DetailChooser.h"
#include "render/MotionDetail.h"
#include "render/ViewCuller.h"

namespace q8 {
namespace {

TEST(DetailChooser, HoldsTheBudgetWhileMovingAndDrawsEverythingAtRest) {
    // Levels of a 4M-triangle scene, each a quarter of the one before.
    const std::vector<long long> levels{4000000, 1000000, 250000, 62500};
    struct Case {
        const char* what;
        std::vector<std::pair<double, long long>> frames;  // measured ms, triangles
        bool moving;
        int level;
    };
    const Case cases[] = {
        {"nothing measured yet", {}, true, 0},
        {"at rest always full", {{400, 4000000}}, false, 0},
        {"fast machine keeps every triangle", {{10, 4000000}}, true, 0},
        // 100 ms for 4M: 1M would take about 25 ms, over 0.7 × 33.
        {"slow full frame", {{100, 4000000}}, true, 2},
        {"very slow full frame", {{400, 4000000}}, true, 3},
        {"even the coarsest is too slow", {{4000, 4000000}}, true, 3},
        // A cheap coarse frame lets the next one be finer.
        {"coarse frames were cheap",
         {{400, 4000000}, {1, 62500}, {1, 62500}, {1, 62500}, {1, 62500}},
         true,
         1},
        {"zero and negative times are ignored", {{100, 4000000}, {0, 62500}, {-5, 62500}}, true, 2},
    };
    for (const Case& c : cases) {
        DetailChooser chooser;
        for (const auto& [ms, triangles] : c.frames) chooser.Measured(ms, triangles);
        const int level = chooser.Choose(c.moving, levels);
        EXPECT_EQ(level, c.level) << c.what;
    }
    DetailChooser chooser;
    chooser.Measured(4000, 4000000);
    EXPECT_TRUE(chooser.OverBudget(levels));
    chooser.Measured(1, 62500);
    chooser.Measured(1, 62500);
    EXPECT_FALSE(chooser.OverBudget(levels));
    EXPECT_EQ(chooser.Choose(true, std::vector<long long>{}), 0);
}

// The drawing gets what the time between frames leaves of the budget: a
// window slow to show its frames draws coarser, within bounds.
TEST(DetailChooser, TheTimeBetweenFramesNarrowsTheDrawingsShare) {
    const std::vector<long long> levels{4000000, 1000000, 250000, 62500};
    const struct {
        const char* what;
        std::vector<double> between;  // ms between moving frames
        int level;
    } cases[] = {
        {"not measured: most of the budget", {}, 0},
        {"a quick window", {2, 2, 2}, 0},
        {"a window slow to show its frames", {16, 16, 16}, 1},
        {"a pause of the hand counts no more than half", {500}, 1},
    };
    for (const auto& c : cases) {
        DetailChooser chooser;
        chooser.Measured(20, 4000000);  // every triangle in 20 ms
        for (const double ms : c.between) chooser.Between(ms);
        EXPECT_EQ(chooser.Choose(true, levels), c.level) << c.what;
    }
}

// The matrix glFrustum and gluLookAt would make for an eye at `eye` looking
// along +y with z up, a 60° view and near 0.1, far 100.
Matrix4d LookAlongY(const Point3d& eye) {
    const double n = 0.1, f = 100, t = n * std::tan(std::numbers::pi / 6);
    const Matrix4d projection{
        n / t, 0, 0, 0, 0, n / t, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0};
    // Camera axes: x right = +x, up = +z, back = -y.
    const Matrix4d view{1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, -eye.x, -eye.z, eye.y, 1};
    return Multiply(projection, view);
}

Box3f BoxOf(Point3f lo, Point3f hi) {
    Box3f box;
    box.Add(lo);
    box.Add(hi);
    return box;
}

TEST(ViewCuller, LeavesOutOnlyWhatTheViewCannotShow) {
    const Matrix4d kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const Matrix4d kMovedBehind{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -30, 0, 1};
    struct Case {
        const char* what;
        Point3d eye;
        Box3f box;
        const Matrix4d* placement;
        double minPixels;
        Sight expected;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 0}, BoxOf({-1, 9, -1}, {1, 11, 1}), &kIdentity, 0, Sight::Visible},
        {"behind the eye", {0, 0, 0}, BoxOf({-1, -11, -1}, {1, -9, 1}), &kIdentity, 0, Sight::Outside},
        {"far to the left", {0, 0, 0}, BoxOf({-50, 9, -1}, {-40, 11, 1}), &kIdentity, 0, Sight::Outside},
        {"above the view", {0, 0, 0}, BoxOf({-1, 5, 20}, {1, 6, 30}), &kIdentity, 0, Sight::Outside},
        {"beyond the far plane", {0, 0, 0}, BoxOf({-1, 200, -1}, {1, 210, 1}), &kIdentity, 0, Sight::Outside},
        {"across the edge of the view",
         {0, 0, 0},
         BoxOf({-30, 9, -1}, {-5, 11, 1}),
         &kIdentity,
         0,
         Sight::Visible},
        // Walking inside a building: the eye is in the box, whose corners lie
        // on every side of it.
        {"the eye inside", {0, 0, 0}, BoxOf({-20, -20, -3}, {20, 20, 3}), &kIdentity, 0, Sight::Visible},
        {"a wall beside the eye reaching ahead",
         {0, 0, 0},
         BoxOf({2, -5, -3}, {2.2f, 5, 3}),
         &kIdentity,
         0,
         Sight::Visible},
        {"ahead but placed behind",
         {0, 0, 0},
         BoxOf({-1, 9, -1}, {1, 11, 1}),
         &kMovedBehind,
         0,
         Sight::Outside},
        {"ahead from an eye moved back",
         {0, -20, 0},
         BoxOf({-1, 9, -1}, {1, 11, 1}),
         &kIdentity,
         0,
         Sight::Visible},
        {"a speck far away",
         {0, 0, 0},
         BoxOf({0, 90, 0}, {0.01f, 90.01f, 0.01f}),
         &kIdentity,
         1.5,
         Sight::Tiny},
        {"the speck with no size limit",
         {0, 0, 0},
         BoxOf({0, 90, 0}, {0.01f, 90.01f, 0.01f}),
         &kIdentity,
         0,
         Sight::Visible},
        {"a thin long rod is not tiny",
         {0, 0, 0},
         BoxOf({-5, 90, 0}, {5, 90.01f, 0.01f}),
         &kIdentity,
         1.5,
         Sight::Visible},
        {"an empty box", {0, 0, 0}, Box3f{}, &kIdentity, 0, Sight::Outside},
    };
    for (const Case& c : cases) {
        const ViewCuller culler(LookAlongY(c.eye), 800, 600);
        EXPECT_EQ(culler.Test(c.box, *c.placement, c.minPixels), c.expected) << c.what;
    }
}

// A wavy grid of n × n quads as flat corner arrays, with one normal per
// triangle (nothing shared, as the bodies hold them) or per position.
struct Grid {
    std::vector<Point3f> vertices, normals;
    int triangles = 0;
};

Grid MakeGrid(int n, bool flat) {
    Grid g;
    const auto at = [n](int i, int j) {
        const float x = static_cast<float>(i) / static_cast<float>(n),
                    y = static_cast<float>(j) / static_cast<float>(n);
        return Point3f{x, y, 0.1f * std::sin(6 * x) * std::cos(5 * y)};
    };
    const auto corner = [&](Point3f p, Point3f normal) {
        g.vertices.push_back(p);
        g.normals.push_back(normal);
    };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const Point3f q[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            for (const auto& tri : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
                for (int k : tri)
                    corner(q[k], flat ? Point3f{0, 0, static_cast<float>(k + 1)} : Point3f{0, 0, 1});
                ++g.triangles;
            }
        }
    return g;
}

TEST(MotionDetail, SimplifiedLevelsShrinkAndStayOnTheBody) {
    struct Case {
        int n;
        bool flat;
        bool simplified;
    };
    const Case cases[] = {{40, false, true}, {40, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        const Grid g = MakeGrid(c.n, c.flat);
        const SimplifiedBody s = SimplifyBody(g.vertices.data(), g.normals.data(), g.triangles);
        if (!c.simplified) {
            for (const auto& level : s.levels) EXPECT_TRUE(level.empty()) << c.n;
            continue;
        }
        ASSERT_EQ(s.vertices.size(), s.normals.size());
        std::size_t before = 3 * static_cast<std::size_t>(g.triangles);
        for (int l = 1; l < kDetailLevels; ++l) {
            const auto& level = s.levels[static_cast<std::size_t>(l)];
            ASSERT_FALSE(level.empty()) << l;
            EXPECT_EQ(level.size() % 3, 0u);
            EXPECT_LT(level.size(), before) << "level " << l << " flat " << c.flat;
            for (uint32_t index : level) ASSERT_LT(index, s.vertices.size());
            before = level.size();
        }
        // About a quarter per level: the chooser relies on it.
        EXPECT_LE(s.levels[1].size(), 3u * g.triangles / 2);
        for (std::size_t v = 0; v < s.vertices.size(); ++v) {
            EXPECT_TRUE(s.vertices[v].x >= 0 && s.vertices[v].x <= 1 && s.vertices[v].y >= 0 &&
                        s.vertices[v].y <= 1);
            const Point3f& n = s.normals[v];
            EXPECT_NEAR(std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z), 1.f, 1e-4f);
        }
    }
    EXPECT_TRUE(SimplifyBody(nullptr, nullptr, 1000).levels[1].empty());
}

// Bodies of a scene in file order: a big grid, a small box, another grid.
test::SceneWriter ThreeBodies() {
    test::SceneWriter w;
    w.corner1 = {1, 0, 0};
    const auto grid = [](double x0, int n) {
        test::FaceSpec f;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                f.vertices.push_back({x0 + static_cast<double>(i) / n, 0, 1.0 * j / n});
        const auto at = [n](int i, int j) { return static_cast<int16_t>(j * (n + 1) + i); };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                f.triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                f.triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
        return f;
    };
    NodeRecord r = test::MakeRecord(1, kKindBrep);
    r.faceCount = 1;
    w.item(r, test::BrepData({grid(0, 20)}));
    r.id = 2;
    w.item(r, test::BrepData({test::BoxFace({5, 0, 0}, {6, 1, 1})}));
    r.id = 3;
    w.item(r, test::BrepData({grid(10, 30)}));
    return w;
}

TEST(MotionDetail, BoxesAndLevelsOfEveryBodyInDrawingOrder) {
    test::LoadedScene scene;
    ASSERT_TRUE(scene.load(ThreeBodies().bytes()));
    MotionDetail motion;
    EXPECT_EQ(motion.Data(), nullptr);
    motion.Start(scene.root());
    motion.Wait();
    const auto data = motion.Data();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->levelsReady);
    ASSERT_EQ(data->bodies.size(), 3u);
    EXPECT_EQ(data->levelTriangles[0], 800 + 12 + 1800);
    for (int l = 1; l < kDetailLevels; ++l)
        EXPECT_LT(data->levelTriangles[static_cast<std::size_t>(l)],
                  data->levelTriangles[static_cast<std::size_t>(l - 1)]);
    const auto& [grid, box, wide] = std::tie(data->bodies[0], data->bodies[1], data->bodies[2]);
    EXPECT_FLOAT_EQ(box.box.lo.x, 5);
    EXPECT_FLOAT_EQ(box.box.hi.x, 6);
    EXPECT_FLOAT_EQ(wide.box.lo.x, 10);
    EXPECT_FLOAT_EQ(wide.box.hi.z, 1);
    EXPECT_TRUE(grid.simplified);
    EXPECT_FALSE(box.simplified);  // too small to be worth it
    EXPECT_TRUE(wide.simplified);
    for (int l = 1; l < kDetailLevels; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // Neighbours of one level follow each other, so that they share a draw.
        EXPECT_EQ(grid.first[i] + grid.count[i], wide.first[i]) << l;
        for (const auto* body : {&grid, &wide})
            for (int k = 0; k < body->count[i]; ++k) {
                const uint32_t v = data->indices[static_cast<std::size_t>(body->first[i] + k)];
                ASSERT_LT(v, data->vertices.size());
                EXPECT_GE(data->vertices[v].x, body->box.lo.x);
                EXPECT_LE(data->vertices[v].x, body->box.hi.x);
            }
    }
}

TEST(MotionDetail, StoppingEarlyLeavesNoWorkBehind) {
    test::LoadedScene scene;
    ASSERT_TRUE(scene.load(ThreeBodies().bytes()));
    MotionDetail motion;
    motion.Start(scene.root());
    motion.Stop();
    motion.Start(scene.root());  // only once
    motion.Wait();
    // Nothing, the boxes alone, or everything: never a half-made level.
    const auto data = motion.Data();
    if (data) {
        EXPECT_EQ(data->bodies.size(), 3u);
        if (data->levelsReady) {
            EXPECT_FALSE(data->indices.empty());
        }
    }
}

}  // namespace
}  // namespace q8
