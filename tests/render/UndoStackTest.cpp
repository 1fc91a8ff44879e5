// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "LoadedScene.h"
#include "view/FillCommands.h"

namespace q8 {
namespace {

using test::LoadedScene;
using test::MakeRecord;

NodeRecord RecordOf(CFeDrawer& drawer, int id) {
    NodeRecord r;
    drawer.Root().FindRecord(id, r);
    return r;
}

// Undo writes the newest copy back by id; a stack keeps its depth + 1 newest
// entries.
TEST(UndoStack, PopWritesTheNewestCopyBackById) {
    test::SceneWriter w;
    w.item(MakeRecord(1, kKindSpline), test::IntData(0)).item(MakeRecord(2, kKindSpline), test::IntData(0));
    CQ8OrviDoc doc;
    CFeDrawer drawer(&doc, 1);
    const auto bytes = w.bytes();
    SceneSource source(bytes);
    ASSERT_TRUE(drawer.LoadScene(source));
    FillCommands fills;

    EXPECT_EQ(drawer.FillUndo().Count(), 0);
    EXPECT_TRUE(fills.Command(kCmdUndoFill, drawer));  // an empty stack: nothing happens
    const int original = RecordOf(drawer, 2).colour;
    for (int colour : {0x10, 0x20, 0x30}) ASSERT_TRUE(FillCommands::FillColour(drawer, 2, colour));
    EXPECT_EQ(drawer.FillUndo().Count(), 2);  // depth 1 keeps two
    fills.Command(kCmdUndoFill, drawer);
    EXPECT_EQ(RecordOf(drawer, 2).colour, 0x20);
    fills.Command(kCmdUndoFill, drawer);
    EXPECT_EQ(RecordOf(drawer, 2).colour, 0x10);  // the first copy was dropped
    EXPECT_EQ(drawer.FillUndo().Count(), 0);
    EXPECT_NE(RecordOf(drawer, 2).colour, original);
    EXPECT_EQ(drawer.HideUndo().Count(), 0);
    EXPECT_EQ(RecordOf(drawer, 1).colour, MakeRecord(1, kKindSpline).colour);
}

// Fills and hides of one object undone in every order: each undo puts back
// only what its own operation changed, never what the other kind did since.
TEST(UndoStack, FillAndHideUndoOnlyTheirOwnChange) {
    constexpr int kOwn = 0x00C08040, kRed = 0x0000FF, kBlue = 0xFF0000, kMaterial = 2;
    struct State {
        int colour;
        int material;
        bool hidden;
    };
    // F fill red, B fill blue, H hide, f undo fill, h undo hide; the state after the last step.
    struct Case {
        const char* steps;
        State last;
    };
    const Case cases[] = {
        {"FHfh", {kOwn, kMaterial, false}},
        {"FHf", {kOwn, kMaterial, true}},
        {"FHh", {kRed, 0, false}},
        {"FHhf", {kOwn, kMaterial, false}},
        {"HFf", {kOwn, kMaterial, true}},
        {"HFh", {kRed, 0, false}},
        {"HFhf", {kOwn, kMaterial, false}},
        {"FBHfh", {kRed, 0, false}},
        {"FHBhff", {kOwn, kMaterial, false}},
        {"FHBfhf", {kOwn, kMaterial, false}},
        // Both stacks empty: the object is as it was read.
        {"FHfhfh", {kOwn, kMaterial, false}},
    };
    for (const Case& c : cases) {
        test::SceneWriter w;
        NodeRecord body = MakeRecord(1, kKindBrep);
        body.faceCount = 1;
        body.material = kMaterial;  // kept without a library
        w.item(body, test::BrepData({test::BoxFace({0, 0, 0}, {1, 1, 1})}));
        LoadedScene s;
        ASSERT_TRUE(s.load(w.bytes()));
        CFeDrawer& drawer = s.drawer;
        FillCommands fills;
        for (const char step : std::string(c.steps)) {
            switch (step) {
                case 'F':
                    ASSERT_TRUE(FillCommands::FillColour(drawer, 1, kRed));
                    break;
                case 'B':
                    ASSERT_TRUE(FillCommands::FillColour(drawer, 1, kBlue));
                    break;
                case 'H':
                    ASSERT_TRUE(FillCommands::Hide(drawer, 1));
                    break;
                case 'f':
                    fills.Command(kCmdUndoFill, drawer);
                    break;
                case 'h':
                    fills.Command(kCmdUndoHide, drawer);
                    break;
            }
        }
        const NodeRecord r = RecordOf(drawer, 1);
        EXPECT_EQ(r.colour, c.last.colour) << c.steps;
        EXPECT_EQ(r.material, c.last.material) << c.steps;
        EXPECT_EQ(r.hidden(), c.last.hidden) << c.steps;
    }
}

}  // namespace
}  // namespace q8
