// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "RecordingPlatform.h"
#include "ViewpointTestFiles.h"
#include "navigation/CStoreVpDlg.h"
#include "navigation/ViewpointFile.h"

namespace q8 {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::RecordingPlatform;
using test::SameRecords;
using test::SampleList;
using test::TempDir;
using test::ViewpointFileBytes;
using test::WriteBytes;

// Collects the number column of every row, top to bottom, so a test can compare the whole column
// with one vector.
std::vector<std::string> Numbers(const CStoreVpDlg& dlg) {
    std::vector<std::string> out;
    for (int r = 0; r < dlg.RowCount(); ++r) out.push_back(dlg.NumberText(r));
    return out;
}

// Collects the name column of every row, in the same way Numbers collects the number column.
std::vector<std::string> Names(const CStoreVpDlg& dlg) {
    std::vector<std::string> out;
    for (int r = 0; r < dlg.RowCount(); ++r) out.push_back(dlg.NameText(r));
    return out;
}

// Each test gets a fresh recording platform, a temporary directory and a four-record sample list
// that the dialogs edit in place.
class StoreVpDlgTest : public ::testing::Test {
  protected:
    RecordingPlatform platform;
    TempDir dir;
    ViewpointList list = SampleList(4);
};

TEST_F(StoreVpDlgTest, NewViewShowsTheInitialRowThenRememberedOnes) {
    ViewpointList fresh;
    // Starts from an empty list that holds only the initial viewpoint record, so row 0 is the only
    // row.
    RecordInitialViewpoint(fresh, {1, 1, 1}, {}, {0, 0, 1}, {});
    {
        // The dialog is scoped so that a second dialog can be built on the same list after more
        // viewpoints are remembered.
        CStoreVpDlg dlg(fresh, platform);
        EXPECT_EQ(Numbers(dlg), (std::vector<std::string>{"1"}));
        EXPECT_EQ(Names(dlg), (std::vector<std::string>{"Исходный вектор"}));
        EXPECT_EQ(dlg.SelectedRow(), -1);
    }
    // The two remembered viewpoints show as "Вектор 1" and "Вектор 2" with row numbers 2 and 3,
    // one past their index.
    RememberViewpoint(fresh, {}, {}, {}, {});
    RememberViewpoint(fresh, {}, {}, {}, {});
    CStoreVpDlg dlg(fresh, platform);
    EXPECT_EQ(Numbers(dlg), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Names(dlg), (std::vector<std::string>{"Исходный вектор", "Вектор 1", "Вектор 2"}));
    EXPECT_EQ(dlg.CellText(2, CStoreVpDlg::kNameColumn), "Вектор 2");
    EXPECT_EQ(dlg.CellText(2, CStoreVpDlg::kNumberColumn), "3");
    // Row 3 does not exist, and CellText gives an empty string for it.
    EXPECT_EQ(dlg.CellText(3, 0), "");
}

// Deleting row 1 removes the record from the list at once. The remaining rows keep the numbers
// they were built with (1, 3, 4), and only a new dialog numbers them 1, 2, 3.
TEST_F(StoreVpDlgTest, DeletedRowsLeaveTheNumbersBelowUntilReopened) {
    {
        CStoreVpDlg dlg(list, platform);
        dlg.Click(1, 0);
        EXPECT_TRUE(dlg.Delete());
        EXPECT_EQ(Numbers(dlg), (std::vector<std::string>{"1", "3", "4"}));
        EXPECT_EQ(Names(dlg), (std::vector<std::string>{"Исходный вектор", "vp2", "vp3"}));
    }
    // After the dialog is gone the list still lacks the deleted record, and index 1 now holds what
    // was vp2.
    EXPECT_EQ(ViewpointName(list[1]), "vp2");
    CStoreVpDlg dlg(list, platform);
    EXPECT_EQ(Numbers(dlg), (std::vector<std::string>{"1", "2", "3"}));
}

// The selected index outlives a delete: it then selects the row that moved
// up into it, which a second delete removes and OK picks.
TEST_F(StoreVpDlgTest, DeleteKeepsTheSelectedIndex) {
    {
        CStoreVpDlg dlg(list, platform);
        dlg.Click(1, 0);
        EXPECT_TRUE(dlg.Delete());
        EXPECT_EQ(dlg.SelectedRow(), 1);
        EXPECT_EQ(dlg.NameText(1), "vp2");
        EXPECT_TRUE(dlg.Ok());
        // OK reports the selected index, which after the delete names the record that moved up
        // into it.
        EXPECT_EQ(dlg.ChosenIndex(), 1);
        EXPECT_EQ(ViewpointName(list[1]), "vp2");
    }
    CStoreVpDlg dlg(list, platform);
    dlg.Click(1, 0);
    EXPECT_TRUE(dlg.Delete());
    EXPECT_TRUE(dlg.Delete());  // the row below moved up into the selection
    EXPECT_EQ(Names(dlg), (std::vector<std::string>{"Исходный вектор"}));
    // Past the last row nothing is selected: OK and Delete do nothing.
    EXPECT_EQ(dlg.SelectedRow(), -1);
    EXPECT_FALSE(dlg.Ok());
    EXPECT_FALSE(dlg.Delete());
    // Two deletes from four records leave only the initial record.
    EXPECT_EQ(list.size(), 1u);
}

// Row 0 cannot be deleted, and a negative row selects nothing. Both Delete calls return false and
// the list keeps its four records.
TEST_F(StoreVpDlgTest, TheInitialViewpointStaysThroughDeletes) {
    CStoreVpDlg dlg(list, platform);
    dlg.Click(0, 1);
    EXPECT_FALSE(dlg.Delete());
    dlg.Click(-1, 1);  // a click below the rows selects nothing
    EXPECT_FALSE(dlg.Delete());
    EXPECT_EQ(list.size(), 4u);

    // DeleteAll leaves exactly the initial record, matching a one-record sample list.
    EXPECT_TRUE(dlg.DeleteAll());
    EXPECT_EQ(dlg.RowCount(), 1);
    EXPECT_TRUE(SameRecords(list, SampleList(1)));
    EXPECT_FALSE(dlg.DeleteAll());  // only row 0 present: nothing changes
    EXPECT_TRUE(SameRecords(list, SampleList(1)));
}

// "Удалить все" removes the rows below row 0; a selection of row 0 stands
// and OK still chooses it, a selection below is gone with its row.
TEST_F(StoreVpDlgTest, DeleteAllKeepsASelectionOfTheInitialRow) {
    // Row 0 and row 2 are each tried on their own fresh four-record list, so the deletes of one
    // run never reach the other.
    for (const int selected : {0, 2}) {
        SCOPED_TRACE(selected);
        ViewpointList four = SampleList(4);
        CStoreVpDlg dlg(four, platform);
        dlg.Click(selected, CStoreVpDlg::kNumberColumn);
        EXPECT_TRUE(dlg.DeleteAll());
        EXPECT_EQ(dlg.SelectedRow(), selected == 0 ? 0 : -1);
        EXPECT_EQ(dlg.Ok(), selected == 0);
    }
}

// Choose takes an index from 0 to RowCount() - 1 and needs no selection. On four rows it refuses
// -1 and 4 and takes 3.
TEST_F(StoreVpDlgTest, DoubleClickOrOkChooses) {
    CStoreVpDlg dlg(list, platform);
    EXPECT_FALSE(dlg.Ok());  // nothing selected: the dialog stays open
    EXPECT_FALSE(dlg.Choose(-1));
    EXPECT_FALSE(dlg.Choose(4));
    EXPECT_TRUE(dlg.Choose(3));
    EXPECT_EQ(dlg.ChosenIndex(), 3);

    CStoreVpDlg ok(list, platform);
    ok.Click(2, 0);
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.ChosenIndex(), 2);
    // Choose still works after OK and replaces the chosen index.
    EXPECT_TRUE(ok.Choose(0));
    EXPECT_EQ(ok.ChosenIndex(), 0);
}

// Only a click in the name column of a row below row 0 opens the rename editor, and Click returns
// whether it did.
TEST_F(StoreVpDlgTest, RenamingTheNameCell) {
    CStoreVpDlg dlg(list, platform);
    EXPECT_FALSE(dlg.Click(2, CStoreVpDlg::kNumberColumn));
    EXPECT_FALSE(dlg.Click(2, -1));
    EXPECT_FALSE(dlg.Click(0, CStoreVpDlg::kNameColumn));  // the initial row is not renamed
    EXPECT_TRUE(dlg.Click(2, CStoreVpDlg::kNameColumn));
    EXPECT_EQ(dlg.SelectedRow(), 2);
    EXPECT_TRUE(dlg.IsRenaming());

    dlg.EndRename("Кухня, вид от окна на обеденный стол");  // 36 characters
    EXPECT_FALSE(dlg.IsRenaming());
    // The 36-character name is cut to its first 31 characters, one short of the 32-byte name
    // field. The UTF-8 form shows the kept text, and the stored form is 31 long.
    EXPECT_EQ(ViewpointNameUtf8(list[2]), "Кухня, вид от окна на обеденный");
    EXPECT_EQ(ViewpointName(list[2]).size(), 31u);
    EXPECT_EQ(dlg.NameText(2), "Кухня, вид от окна на обеденный");

    dlg.EndRename("again");  // no editor open: nothing happens
    EXPECT_EQ(dlg.NameText(2), "Кухня, вид от окна на обеденный");

    // A click on row 0's name opens no editor, so the EndRename that follows changes neither the
    // row text nor the record name.
    dlg.Click(0, CStoreVpDlg::kNameColumn);
    dlg.EndRename("x");
    EXPECT_EQ(dlg.NameText(0), "Исходный вектор");
    EXPECT_EQ(ViewpointName(list[0]), "vp0");
}

// The dialog asks the platform for a path. The test supplies that path through fileAnswers and
// reads the request back from fileRequests.
TEST_F(StoreVpDlgTest, LoadAsksForAViewpointFileAndReplacesTheWholeList) {
    WriteBytes(dir.file("two.lvp"), ViewpointFileBytes("ORVILVP_V1.0", 2, SampleList(2)));
    platform.fileAnswers.push_back(dir.file("two.lvp"));
    // The third argument becomes the file dialog's initial directory.
    CStoreVpDlg dlg(list, platform, "/libs/");
    // A selection made before Load is cleared when the list is replaced.
    dlg.Click(3, 0);
    EXPECT_EQ(dlg.Load(), CStoreVpDlg::FileResult::Done);

    ASSERT_EQ(platform.fileRequests.size(), 1u);
    const FileDialogRequest& r = platform.fileRequests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.filter, "Точка зрения (*.lvp)|*.lvp|All Files|*.*||");
    EXPECT_EQ(r.initialName, "*.lvp");
    EXPECT_EQ(r.defaultExtension, "lvp");
    EXPECT_EQ(r.initialDirectory, "/libs/");

    EXPECT_TRUE(SameRecords(list, SampleList(2)));
    EXPECT_EQ(Numbers(dlg), (std::vector<std::string>{"1", "2"}));
    // After a load, row 0 is labelled "Исходное", not the "Исходный вектор" shown when the dialog
    // was built.
    EXPECT_EQ(Names(dlg), (std::vector<std::string>{"Исходное", "vp1"}));
    EXPECT_EQ(dlg.SelectedRow(), -1);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(StoreVpDlgTest, LoadFailuresKeepTheList) {
    WriteBytes(dir.file("bad.lvp"), ViewpointFileBytes("ORVILVP_V1.0X", 1, SampleList(1)));
    // Each Load takes the next answer in turn: a cancelled dialog, then a path that does not
    // exist, then a file whose magic has extra text.
    platform.fileAnswers = {std::nullopt, dir.file("missing.lvp"), dir.file("bad.lvp")};
    CStoreVpDlg dlg(list, platform);
    const struct {
        CStoreVpDlg::FileResult result;
        const char* text;
    } expected[] = {
        {CStoreVpDlg::FileResult::Cancelled, ""},
        {CStoreVpDlg::FileResult::CannotOpen, ""},  // silently nothing
        {CStoreVpDlg::FileResult::BadFormat, "Неверныйй формат файла векторов!"},
    };
    for (const auto& e : expected) {
        const CStoreVpDlg::FileResult result = dlg.Load();
        EXPECT_EQ(result, e.result);
        // ResultText turns a result into the text for the user. Cancelled and CannotOpen both give
        // an empty text.
        EXPECT_EQ(dlg.ResultText(result), e.text);
    }
    EXPECT_TRUE(platform.messages.empty());  // the dialog tells, not the list
    EXPECT_TRUE(SameRecords(list, SampleList(4)));
    EXPECT_EQ(dlg.NameText(0), "Исходный вектор");
}

// A file with count zero leaves no rows at all, not even row 0, so DeleteAll and Choose(0) have
// nothing to act on.
TEST_F(StoreVpDlgTest, LoadingCountZeroEmptiesTheList) {
    WriteBytes(dir.file("none.lvp"), ViewpointFileBytes("ORVILVP_V1.0", 0, {}));
    platform.fileAnswers.push_back(dir.file("none.lvp"));
    CStoreVpDlg dlg(list, platform);
    EXPECT_EQ(dlg.Load(), CStoreVpDlg::FileResult::Done);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(dlg.RowCount(), 0);
    EXPECT_FALSE(dlg.DeleteAll());
    EXPECT_FALSE(dlg.Choose(0));
}

TEST_F(StoreVpDlgTest, SaveWritesTheWholeListAndLoadsBack) {
    // Three records write an 88-byte header plus 3 × 144 record bytes, which is the 520 checked
    // below.
    list.resize(3);
    platform.fileAnswers = {dir.file("three.lvp"), dir.file("three.lvp")};
    CStoreVpDlg dlg(list, platform);
    EXPECT_EQ(dlg.Save(), CStoreVpDlg::FileResult::Done);
    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_TRUE(platform.fileRequests[0].save);
    EXPECT_EQ(platform.fileRequests[0].defaultExtension, "lvp");
    EXPECT_EQ(ReadBytes(dir.file("three.lvp")).size(), 520u);

    // The list is replaced without the dialog knowing. Load then reads the second answer, the file
    // just saved, and brings back the three records.
    list = SampleList(7);
    EXPECT_EQ(dlg.Load(), CStoreVpDlg::FileResult::Done);
    EXPECT_TRUE(SameRecords(list, SampleList(3)));
    EXPECT_EQ(dlg.NameText(0), "Исходное");

    // Both fileAnswers have been used, so the platform gives no path and Save reports Cancelled.
    EXPECT_EQ(dlg.Save(), CStoreVpDlg::FileResult::Cancelled);  // no file
}

// A list that is not saved is never a silent loss: the user hears which
// file and why, and a read-only file stays as it was even after Qt's
// overwrite question was answered yes.
TEST_F(StoreVpDlgTest, SaveFailuresTellTheUserAndKeepTheFile) {
    const Bytes old = ViewpointFileBytes("ORVILVP_V1.0", 1, SampleList(1));
    WriteBytes(dir.file("locked.lvp"), old);
    // Mode 0444 makes the file read-only, so the first Save cannot write it.
    ASSERT_EQ(::chmod(dir.file("locked.lvp").c_str(), 0444), 0);
    const std::string missing = dir.file("missing/a.lvp");
    // The second path lies in a directory that does not exist.
    platform.fileAnswers = {dir.file("locked.lvp"), missing};
    CStoreVpDlg dlg(list, platform);
    std::vector<std::string> texts;
    for (int i = 0; i < 2; ++i) {
        const CStoreVpDlg::FileResult result = dlg.Save();
        EXPECT_EQ(result, CStoreVpDlg::FileResult::WriteFailed);
        texts.push_back(dlg.ResultText(result));
    }
    EXPECT_EQ(texts[0], "Не удалось записать файл " + dir.file("locked.lvp") + ":\nфайл только для чтения");
    // For the missing directory only the prefix is fixed. The reason after it is some non-empty
    // text.
    EXPECT_EQ(texts[1].rfind("Не удалось записать файл " + missing + ":\n", 0), 0u);
    EXPECT_GT(texts[1].size(), ("Не удалось записать файл " + missing + ":\n").size());
    EXPECT_EQ(ReadBytes(dir.file("locked.lvp")), old);
    // Neither failure leaves a temporary or partial file next to the read-only one.
    EXPECT_EQ(dir.entryCount(), 1u);
    EXPECT_TRUE(SameRecords(list, SampleList(4)));
}

// PlaceStoreVpDlg takes the cursor position, the screen size and the dialog size. It keeps the
// width and returns height + 30. It moves the box left when x + width + 30 passes the screen
// width, and up when y + height + 50 passes the screen height.
TEST(StoreVpDlgPlacement, OpensAtTheCursorKeptOnScreen) {
    struct Case {
        int cx, cy;
        DialogPlacement expected;
    } cases[] = {
        {100, 100, {100, 100, 200, 230}},
        {1700, 100, {1690, 100, 200, 230}},  // 1700 + 200 + 30 is 10 past 1920
        {100, 1000, {100, 830, 200, 230}},   // 1000 + 200 + 50 is 170 past 1080
        {1890, 1070, {1690, 830, 200, 230}},
    };
    for (const Case& c : cases) {
        const DialogPlacement p = PlaceStoreVpDlg(c.cx, c.cy, 1920, 1080, 200, 200);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.width, c.expected.width);
        EXPECT_EQ(p.height, c.expected.height);
    }
    // On a screen smaller than the dialog the position is clamped to 0 rather than going negative.
    const DialogPlacement tiny = PlaceStoreVpDlg(10, 10, 100, 100, 200, 200);
    EXPECT_EQ(tiny.x, 0);
    EXPECT_EQ(tiny.y, 0);
}

}  // namespace
}  // namespace q8
