// SPDX-License-Identifier: MIT
// Drawing rules that depend on settings, filters and the text font.
#include <gtest/gtest.h>

#include "GlScene.h"

namespace q8 {
namespace {

using test::GlScene;
using test::MakeRecord;
using test::Rgb;
using test::SceneWriter;

const Rgb kBackground{0, 0, 0};

SceneWriter Stage() {
    return test::FacingStage(0);
}

NodeRecord Emissive(int id, int kind) {
    NodeRecord r = MakeRecord(id, kind);
    r.faceCount = 1;
    r.colour = 0x00FFFFFF;
    r.emission = 1.f;
    return r;
}

int LitPixels(const GlScene& s, int x0, int x1) {
    int lit = 0;
    for (int y = 0; y < s.image().height * 3 / 4; ++y)
        for (int x = x0; x < x1; ++x)
            if (s.pixel(x, y) != kBackground) ++lit;
    return lit;
}

// Three bodies left, middle and right, ids 10, 11, 12.
SceneWriter ThreeBodies() {
    SceneWriter w = Stage();
    for (int i = 0; i < 3; ++i) {
        const double x = -1.2 + 1.2 * i;
        w.item(Emissive(10 + i, kKindBrep),
               test::BrepData({test::BoxFace({x - 0.3, 0, -0.3}, {x + 0.3, 0.1, 0.3})}));
    }
    return w;
}

TEST(GlDrawRules, LargeScenesAreThinnedWhileTheUserInteracts) {
    struct Case {
        int maxObj, maxEvery;
        bool interacting;
        bool middleDrawn;
    };
    const Case cases[] = {
        {1, 2, true, false},  // only even ids while dragging
        {1, 2, false, true},  // at rest everything draws
        {3, 2, true, true},   // three objects do not exceed MaxObj 3
        {1, 0, true, true},   // MaxEvery 0 would divide by zero: nothing is left out
    };
    for (const Case& c : cases) {
        PreferSettings settings;
        settings.maxObj = c.maxObj;
        settings.maxEvery = c.maxEvery;
        GlScene s(ThreeBodies(), 200, 100, settings);
        ASSERT_TRUE(s.created());
        s.platform.interacting = c.interacting;
        s.draw();
        EXPECT_GT(LitPixels(s, 60, 90), 0);
        EXPECT_EQ(LitPixels(s, 92, 108) > 0, c.middleDrawn)
            << c.maxObj << " " << c.maxEvery << " " << c.interacting;
        EXPECT_GT(LitPixels(s, 112, 140), 0);
        // Picking is never thinned.
        EXPECT_EQ(s.gl().Pick(100, 50), 11);
    }
}

TEST(GlDrawRules, LineFilterHidesLinesAndArcs) {
    for (int filter : {0, 4}) {
        SceneWriter w = Stage();
        w.displayFilter = filter;
        NodeRecord line = MakeRecord(1, kKindLine);
        line.colour = 0x00FFFFFF;
        w.item(line, test::LineData(0, 40, {-1, 0, 0}, {1, 0, 0}));
        GlScene s(w, 160, 120);
        ASSERT_TRUE(s.created());
        s.draw();
        EXPECT_EQ(LitPixels(s, 45, 160) > 0, filter == 0) << filter;
    }
}

TEST(GlDrawRules, CyrillicTextDrawsItsGlyphs) {
    // "Ж" (CP1251 0xC6), and blanks that only advance.
    for (const auto& [text, drawn] : {std::pair<std::string, bool>{"\xC6\xC6", true}, {"  ", false}}) {
        SceneWriter w = Stage();
        NodeRecord r = MakeRecord(1, kKindText);
        r.colour = 0x00FFFFFF;
        // Stand the text up facing the camera (its plane becomes x-z).
        r.transform[5] = 0;
        r.transform[6] = -1;
        r.transform[9] = 1;
        r.transform[10] = 0;
        w.item(r, test::TextData(1, 1.0, text));
        GlScene s(w, 160, 120);
        ASSERT_TRUE(s.created());
        s.draw();
        EXPECT_EQ(LitPixels(s, 40, 160) > 50, drawn);
    }
}

}  // namespace
}  // namespace q8
