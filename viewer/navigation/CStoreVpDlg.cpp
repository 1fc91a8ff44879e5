// SPDX-License-Identifier: MIT
#include "navigation/CStoreVpDlg.h"

#include <algorithm>
#include <optional>

#include "navigation/ViewpointFile.h"
#include "platform/AtomicSave.h"
#include "platform/Platform.h"

namespace q8 {

namespace {

// Loading and saving differ only in the save flag; both start in the dialog's initial directory.
FileDialogRequest ViewpointFileRequest(bool save, const std::string& initialDirectory) {
    FileDialogRequest r;
    r.save = save;
    r.filter = CStoreVpDlg::kFileFilter;
    r.initialName = CStoreVpDlg::kFileInitialName;
    r.defaultExtension = CStoreVpDlg::kFileDefaultExtension;
    r.initialDirectory = initialDirectory;
    return r;
}

}  // namespace

DialogPlacement PlaceStoreVpDlg(int cursorX, int cursorY, int screenWidth, int screenHeight, int clientWidth,
                                int clientHeight) {
    // The dialog opens at the cursor. It is pulled left and up by as much as it would pass the
    // screen edge, with 30 and 50 pixel margins, and is then clamped to 0. For example, with the
    // cursor at x 1800, a client width of 200 and a screen width of 1920, 2030 exceeds 1920 by
    // 110, so x becomes 1690.
    DialogPlacement p{cursorX, cursorY, clientWidth, clientHeight + 30};
    if (cursorX + clientWidth + 30 > screenWidth) p.x -= cursorX + clientWidth + 30 - screenWidth;
    if (cursorY + clientHeight + 50 > screenHeight) p.y -= cursorY + clientHeight + 50 - screenHeight;
    p.x = std::max(p.x, 0);
    p.y = std::max(p.y, 0);
    return p;
}

CStoreVpDlg::CStoreVpDlg(ViewpointList& list, IPlatform& platform, std::string initialDirectory)
    : list_(list), platform_(platform), initialDirectory_(std::move(initialDirectory)) {
    // Rows are built at once so that rows_ always mirrors list_ entry for entry.
    BuildRows(kInitialRowLabel);
}

void CStoreVpDlg::BuildRows(const char* initialLabel) {
    rows_.clear();
    // Row i shows the number i + 1. Row 0 gets the fixed label, and the other rows get their
    // record's stored name.
    for (std::size_t i = 0; i < list_.size(); ++i) {
        rows_.push_back(
            {std::to_string(i + 1), i == 0 ? std::string(initialLabel) : ViewpointNameUtf8(list_[i])});
    }
    // A rebuild drops any selection or rename in progress, since the row indices may no longer
    // mean the same records.
    selected_ = -1;
    renameRow_ = -1;
}

std::string CStoreVpDlg::CellText(int row, int column) const {
    if (!IsRow(row)) return {};
    if (column == kNumberColumn) return NumberText(row);
    if (column == kNameColumn) return NameText(row);
    return {};
}

bool CStoreVpDlg::Click(int row, int column) {
    Select(row);
    // Row 0 cannot be renamed; only a click in the name column of another valid row starts a
    // rename. An invalid row clears the selection through Select.
    renameRow_ = selected_ > 0 && column == kNameColumn ? selected_ : -1;
    return renameRow_ >= 0;
}

void CStoreVpDlg::Select(int row) {
    selected_ = IsRow(row) ? row : -1;
}

void CStoreVpDlg::EndRename(const std::string& utf8Text) {
    // The rename is cleared first, so every return below ends it.
    const int row = renameRow_;
    renameRow_ = -1;
    // Row 0, and rows that vanished since the rename began, are left unchanged.
    if (row <= 0 || !IsRow(row)) return;
    _VECTOR_VIEW& record = list_[static_cast<std::size_t>(row)];
    SetViewpointNameUtf8(record, utf8Text);
    // The row shows what was stored: cut to 31 characters, '?' for
    // characters the file's code page lacks.
    rows_[static_cast<std::size_t>(row)].name = ViewpointNameUtf8(record);
}

bool CStoreVpDlg::Choose(int row) {
    if (!IsRow(row)) return false;
    // Ok chooses the selected row, and fails when nothing is selected.
    chosen_ = row;
    return true;
}

bool CStoreVpDlg::Ok() {
    return Choose(selected_);
}

void CStoreVpDlg::RemoveRow(int row) {
    // The callers check the row first; removing from both vectors keeps rows_ in step with list_.
    list_.erase(list_.begin() + row);
    rows_.erase(rows_.begin() + row);
}

bool CStoreVpDlg::Delete() {
    // Row 0 is never deleted.
    if (selected_ <= 0 || !IsRow(selected_)) return false;
    RemoveRow(selected_);
    // The index stays selected and now names the row that moved up into it,
    // so that a second press deletes that one; past the last row, none.
    if (!IsRow(selected_)) selected_ = -1;
    renameRow_ = -1;
    return true;
}

bool CStoreVpDlg::DeleteAll() {
    if (RowCount() <= 1) return false;
    // The first record and its row are kept; all others are dropped.
    list_.resize(1);
    rows_.resize(1);
    // Row 0 stays, and with it its selection; any other selected row is gone.
    if (selected_ > 0) selected_ = -1;
    renameRow_ = -1;
    return true;
}

CStoreVpDlg::FileResult CStoreVpDlg::Load() {
    const std::optional<std::string> path =
        platform_.AskFileName(ViewpointFileRequest(false, initialDirectory_));
    if (!path) return FileResult::Cancelled;
    // Reading into a separate list leaves list_ and the rows untouched when the file cannot be
    // opened or is malformed.
    ViewpointList loaded;
    switch (ReadViewpointFile(*path, loaded)) {
        case ViewpointFileResult::CannotOpen:
            return FileResult::CannotOpen;
        case ViewpointFileResult::BadFormat:
            return FileResult::BadFormat;
        case ViewpointFileResult::Ok:
            break;
    }
    list_ = std::move(loaded);
    // Loaded rows label row 0 with kLoadedInitialRowLabel instead of the constructor's label.
    BuildRows(kLoadedInitialRowLabel);
    return FileResult::Done;
}

CStoreVpDlg::FileResult CStoreVpDlg::Save() {
    const std::optional<std::string> path =
        platform_.AskFileName(ViewpointFileRequest(true, initialDirectory_));
    if (!path) return FileResult::Cancelled;
    std::string reason;
    if (WriteViewpointFile(*path, list_, &reason)) return FileResult::Done;
    // The path and reason are kept so that ResultText can build the failure message later.
    failedPath_ = *path;
    failedReason_ = reason;
    return FileResult::WriteFailed;
}

std::string CStoreVpDlg::ResultText(FileResult result) const {
    switch (result) {
        case FileResult::BadFormat:
            return kBadFileMessage;
        case FileResult::WriteFailed:
            return SaveFailedMessage(failedPath_, failedReason_);
        case FileResult::Done:
        case FileResult::Cancelled:
        case FileResult::CannotOpen:
            break;
    }
    // Done, Cancelled and CannotOpen all produce empty text here.
    return {};
}

}  // namespace q8
