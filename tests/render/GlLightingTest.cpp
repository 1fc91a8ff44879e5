// SPDX-License-Identifier: MIT
// A body lit by one lamp, compared with the colour the fixed-function
// lighting equation gives for it, worked out here step by step: a wrong
// attenuation, spot exponent or cut-off changes the picture, not only its
// amount of light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "GlScene.h"
#include "scene/SceneBlocks.h"

namespace q8 {
namespace {

using test::GlScene;
using test::LampSpec;
using test::Near;
using test::Rgb;

struct Vec {
    double x, y, z;
};
Vec operator-(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double Dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Unit(const Vec& a) {
    const double length = std::sqrt(Dot(a, a));
    return {a.x / length, a.y / length, a.z / length};
}

// How the viewer hands a lamp to GL: a spot exponent of 4 for every lamp,
// and a constant attenuation of 1 / range with no linear or quadratic term.
constexpr double kSpotExponent = 4;
constexpr double kGlobalAmbient = 0.2;  // the light model's default

// The body: its own colour with diffuse 1 and no specular part, so its
// ambient colour is the colour and its diffuse colour the colour scaled to
// a largest component of 1.
constexpr int kColour = 0x003264C8;  // (200, 100, 50)
constexpr double kRgb[3] = {200 / 255.0, 100 / 255.0, 50 / 255.0};
constexpr double kDiffuse[3] = {1.0, 0.5, 0.25};

// The colour GL computes at a vertex lit by one lamp (a point light, w = 1),
// with the lamp's ambient of 0 and the body's emission of 0.
Rgb FixedFunctionColour(const LampSpec& lamp, const Vec& vertex, const Vec& normal) {
    const Vec position{lamp.position.x, lamp.position.y, lamp.position.z};
    const Vec toLamp = position - vertex;
    const double distance = std::sqrt(Dot(toLamp, toLamp));
    const double kc = 1.0 / lamp.range, kl = 0, kq = 0;
    const double attenuation = 1.0 / (kc + kl * distance + kq * distance * distance);
    double spot = 1.0;
    if (lamp.cutoff != 180) {
        const Vec direction = Unit(Vec{lamp.target.x, lamp.target.y, lamp.target.z} - position);
        const double cosine = Dot(Unit(vertex - position), direction);
        spot = cosine < std::cos(lamp.cutoff * std::numbers::pi / 180)
                   ? 0.0
                   : std::pow(std::max(cosine, 0.0), kSpotExponent);
    }
    const double lambert = std::max(Dot(Unit(normal), Unit(toLamp)), 0.0);
    const double light[3] = {(lamp.colour & 0xFF) / 255.0 * lamp.diffuse,
                             ((lamp.colour >> 8) & 0xFF) / 255.0 * lamp.diffuse,
                             ((lamp.colour >> 16) & 0xFF) / 255.0 * lamp.diffuse};
    Rgb rgb;
    for (int i = 0; i < 3; ++i) {
        const double c = kGlobalAmbient * kRgb[i] + attenuation * spot * lambert * light[i] * kDiffuse[i];
        rgb[static_cast<std::size_t>(i)] = static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
    }
    return rgb;
}

TEST(GlLighting, ALampLitPixelFollowsTheFixedFunctionEquation) {
    struct Case {
        const char* what;
        LampSpec lamp;
    };
    // One unit in front of the panel's centre; its corners lie 35.26 degrees
    // off the lamp's axis.
    const Point3d before{0, -1, 0};
    const Case cases[] = {
        {"point lamp, range 0.5",
         {.cutoff = 180, .range = 0.5, .position = before, .colour = 0x80FFFF, .diffuse = 0.8}},
        {"point lamp, range 2 (clamped)", {.cutoff = 180, .range = 2, .position = before, .diffuse = 1}},
        {"spot, corners inside the cone", {.cutoff = 60, .range = 1, .position = before, .colour = 0xFFFFFF}},
        {"spot, corners outside the cone",
         {.cutoff = 30, .range = 1, .position = before, .colour = 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneWriter w = test::FacingStage(0x00302010);
        w.lamps = {c.lamp};
        w.lamps[0].specular = 0;
        w.displayFilter = kFilterNoLampSymbols;  // the symbol would stand in front of the panel
        NodeRecord body = test::MakeRecord(1, kKindBrep);
        body.faceCount = 1;
        body.colour = kColour;
        body.diffuse = 1.f;
        body.specular = 0.f;
        // A panel facing the camera: its front face is the square of side 1 at y = 0.
        w.item(body, test::BrepData({test::BoxFace({-0.5, 0, -0.5}, {0.5, 0.1, 0.5})}));
        GlScene s(w);
        ASSERT_TRUE(s.created());
        s.draw();
        // GL lights the corners; the lamp stands on the panel's axis, so all
        // four get the same colour and so does every pixel between them.
        EXPECT_TRUE(Near(s.pixel(s.width() / 2, s.height() / 2),
                         FixedFunctionColour(w.lamps[0], {0.5, 0, 0.5}, {0, -1, 0})));
    }
}

}  // namespace
}  // namespace q8
