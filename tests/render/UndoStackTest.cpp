#include <gtest/gtest.h>

#include "LoadedScene.h"

namespace q8 {
namespace {

using test::LoadedScene;
using test::MakeRecord;

// Undo stores whole records and writes the newest back by id; a stack keeps
// its depth + 1 newest entries.
TEST(UndoStack, PopWritesTheNewestRecordBackById) {
    test::SceneWriter w;
    w.item(MakeRecord(1, kKindSpline), test::IntData(0)).item(MakeRecord(2, kKindSpline), test::IntData(0));
    CQ8OrviDoc doc;
    CFeDrawer drawer(&doc, 1);
    const auto bytes = w.bytes();
    SceneSource source(bytes);
    ASSERT_TRUE(drawer.LoadScene(source));

    EXPECT_EQ(drawer.Undo(drawer.HideUndo()), 0);  // empty
    NodeRecord r;
    for (int colour : {0x10, 0x20, 0x30}) {
        drawer.Root().FindRecord(2, r);
        drawer.HideUndo().Push(r);
        r.colour = colour;
        drawer.Root().ReplaceRecord(2, r);
    }
    EXPECT_EQ(drawer.HideUndo().Count(), 2);  // depth 1 keeps two
    EXPECT_EQ(drawer.Undo(drawer.HideUndo()), 1);
    drawer.Root().FindRecord(2, r);
    EXPECT_EQ(r.colour, 0x20);
    EXPECT_EQ(drawer.Undo(drawer.HideUndo()), 1);
    drawer.Root().FindRecord(2, r);
    EXPECT_EQ(r.colour, 0x10);
    EXPECT_EQ(drawer.Undo(drawer.HideUndo()), 0);
    EXPECT_EQ(drawer.FillUndo().Count(), 0);
}

}  // namespace
}  // namespace q8
