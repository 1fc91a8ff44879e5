// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "navigation/ViewpointList.h"

namespace q8 {

class IPlatform;

// Where the dialog opens: at the cursor, moved back so that the window
// (client size plus a 30-pixel caption) stays 30 pixels short of the
// screen's right edge and 50 short of its bottom, never above or left of 0.
struct DialogPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};
DialogPlacement PlaceStoreVpDlg(int cursorX, int cursorY, int screenWidth, int screenHeight, int clientWidth,
                                int clientHeight);

// The "Вид" dialog's behaviour over a view's viewpoint list: its rows, the
// choice, renaming, deleting, loading and saving. It works directly on the
// list, so its changes stay even when the dialog is cancelled. The Qt
// dialog shows `RowCount()` rows of `NumberText`/`NameText` and forwards
// clicks, the editor's text and the buttons; all texts here are UTF-8.
class CStoreVpDlg {
  public:
    static constexpr const char* kTitle = "Вид";
    static constexpr const char* kFileFilter = "Точка зрения (*.lvp)|*.lvp|All Files|*.*||";
    static constexpr const char* kFileInitialName = "*.lvp";
    static constexpr const char* kFileDefaultExtension = "lvp";
    static constexpr const char* kBadFileMessage = "Неверныйй формат файла векторов!";
    static constexpr const char* kHelpTopic = "Savesc.htm";
    static constexpr int kNumberColumn = 0;
    static constexpr int kNameColumn = 1;
    // What the widget shows: the two left-aligned columns with their widths
    // in pixels, and the tooltips of the four buttons.
    static constexpr const char* kNumberHeading = "№";
    static constexpr int kNumberWidth = 30;
    static constexpr const char* kNameHeading = "Имя";
    static constexpr int kNameWidth = 120;
    static constexpr const char* kOpenTooltip = "Открыть";
    static constexpr const char* kSaveTooltip = "Сохранить";
    static constexpr const char* kDeleteTooltip = "Удалить";
    static constexpr const char* kDeleteAllTooltip = "Удалить все";
    // Row 0's label, whatever its record's name: before and after a load.
    static constexpr const char* kInitialRowLabel = "Исходный вектор";
    static constexpr const char* kLoadedInitialRowLabel = "Исходное";

    // The dialog as it opens over `list`: rows "1", "Исходный вектор", then
    // each record numbered from 2 with its name; nothing selected.
    // `initialDirectory` starts the file dialogs (the current library's folder).
    CStoreVpDlg(ViewpointList& list, IPlatform& platform, std::string initialDirectory = {});

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& NumberText(int row) const { return rows_.at(static_cast<std::size_t>(row)).number; }
    const std::string& NameText(int row) const { return rows_.at(static_cast<std::size_t>(row)).name; }
    std::string CellText(int row, int column) const;

    int SelectedRow() const { return selected_; }
    // Valid after Choose or Ok returned true.
    int ChosenIndex() const { return chosen_; }

    // A single click: selects the row (−1 for none). Returns true when the
    // in-place editor should open over the name cell with `NameText(row)`;
    // the initial row cannot be renamed, so it never opens there.
    bool Click(int row, int column);
    // The highlight moved to `row` (arrow keys, Home, End): it becomes the
    // selected row that "Удалить" and OK act on (−1 for none).
    void Select(int row);
    // The editor lost the focus: its text names the row it was opened for,
    // keeping 31 CP1251 characters. The editor is then hidden.
    void EndRename(const std::string& utf8Text);
    bool IsRenaming() const { return renameRow_ >= 0; }

    // A double-click: a valid row becomes the choice; true to end with OK.
    bool Choose(int row);
    // OK (Enter): chooses the selected row; false (stay open) without one.
    bool Ok();

    // "Удалить": removes the selected record except the initial one; the
    // rows below keep their numbers until the dialog opens again. The
    // selected index stays, selecting the row that moved up into it.
    bool Delete();
    // "Удалить все": removes all records but the initial one, which stays
    // selected if it was.
    bool DeleteAll();

    // How opening or saving the list ended.
    enum class FileResult { Done, Cancelled, CannotOpen, BadFormat, WriteFailed };
    // "Открыть": asks for a file and replaces the whole list with its
    // records. A file that is not a viewpoint file (BadFormat) or cannot be
    // read leaves the list as it was.
    FileResult Load();
    // "Сохранить": asks for a file and writes the whole list; a file that
    // cannot be written (a read-only one included) is kept as it was.
    FileResult Save();
    // The user's message for how the last Load or Save ended: kBadFileMessage,
    // or which file could not be written and why; empty where there is
    // nothing to tell (done, cancelled, a file that cannot be read).
    std::string ResultText(FileResult result) const;
    // Where the dialog asks for files and tells what became of them.
    IPlatform& Platform() const { return platform_; }

  private:
    struct Row {
        std::string number;
        std::string name;
    };

    void BuildRows(const char* initialLabel);
    bool IsRow(int row) const { return row >= 0 && row < RowCount(); }
    void RemoveRow(int row);

    ViewpointList& list_;
    IPlatform& platform_;
    std::string failedPath_, failedReason_;  // of the last save that failed
    std::string initialDirectory_;
    std::vector<Row> rows_;
    int selected_ = -1;
    int chosen_ = -1;
    int renameRow_ = -1;
};

}  // namespace q8
