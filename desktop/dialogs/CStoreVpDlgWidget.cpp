// SPDX-License-Identifier: MIT
#include "CStoreVpDlgWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "DialogCommon.h"
#include "navigation/CStoreVpDlg.h"
#include "platform/Platform.h"

namespace q8 {

namespace {

// Shows what became of a file the list was opened from or saved to, where
// there is something to tell.
bool Tell(CStoreVpDlg& model, CStoreVpDlg::FileResult result) {
    const std::string text = model.ResultText(result);
    if (!text.empty()) model.Platform().ShowMessage(text);
    return result == CStoreVpDlg::FileResult::Done;
}

}  // namespace

// Builds the row of four icon buttons, the two-column table and the hidden rename editor, then
// fills the rows from the model and installs F1 help for the dialog's topic.
CStoreVpDlgWidget::CStoreVpDlgWidget(CStoreVpDlg& model, QWidget* parent) : QDialog(parent), model_(model) {
    setWindowTitle(Text(CStoreVpDlg::kTitle));
    setAccessibleName(windowTitle());

    auto* buttons = new QHBoxLayout;
    struct ButtonSpec {
        const char* icon;
        const char* tooltip;
        // For the open and save buttons the returned bool comes from Tell, so it is true only when
        // the file operation reports Done.
        std::function<bool(CStoreVpDlg&)> action;
    };
    const ButtonSpec specs[] = {
        {"open", CStoreVpDlg::kOpenTooltip, [](CStoreVpDlg& m) { return Tell(m, m.Load()); }},
        {"save", CStoreVpDlg::kSaveTooltip, [](CStoreVpDlg& m) { return Tell(m, m.Save()); }},
        {"delete", CStoreVpDlg::kDeleteTooltip, [](CStoreVpDlg& m) { return m.Delete(); }},
        {"delete-all", CStoreVpDlg::kDeleteAllTooltip, [](CStoreVpDlg& m) { return m.DeleteAll(); }}};
    // Every button goes through Act, so a rename in progress is committed before the action and
    // the rows are rebuilt after it.
    for (const ButtonSpec& spec : specs) {
        QToolButton* button = MakeIconButton(this, spec.icon, Text(spec.tooltip));
        // The action is captured by value, so each lambda keeps its own copy after the specs array
        // goes out of scope at the end of the constructor.
        connect(button, &QToolButton::clicked, this, [this, action = spec.action] { Act(action); });
        buttons->addWidget(button);
    }
    buttons->addStretch();

    list_ = new QTableWidget(this);
    list_->setAccessibleName(Text(CStoreVpDlg::kTitle));
    list_->setColumnCount(2);
    list_->setHorizontalHeaderLabels({Text(CStoreVpDlg::kNumberHeading), Text(CStoreVpDlg::kNameHeading)});
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setColumnWidth(CStoreVpDlg::kNumberColumn, CStoreVpDlg::kNumberWidth);
    list_->setColumnWidth(CStoreVpDlg::kNameColumn, CStoreVpDlg::kNameWidth);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table's own editing is off; the only way to rename is the separate editor_ that Clicked
    // places over a cell.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The highlight is the selection, however it moved.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) { model_.Select(row); });
    connect(list_, &QTableWidget::cellClicked, this, &CStoreVpDlgWidget::Clicked);
    // The column of a double-click is dropped: any cell of a row chooses that row.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { DoubleClicked(row); });

    // As a child of the viewport, the editor is positioned in viewport coordinates, the same ones
    // visualItemRect returns, so it lands exactly over the cell.
    editor_ = new QLineEdit(list_->viewport());
    editor_->setAccessibleName(Text(CStoreVpDlg::kNameHeading));
    editor_->hide();
    // The filter lets eventFilter catch a double-click that the editor would otherwise take for
    // itself.
    editor_->installEventFilter(this);
    // editingFinished comes on Enter or when the editor loses focus; both commit the rename.
    connect(editor_, &QLineEdit::editingFinished, this, &CStoreVpDlgWidget::EndRename);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(list_);
    // The width is the two column widths plus 60 pixels for the frame and margins; the height is a
    // fixed 260.
    resize(CStoreVpDlg::kNumberWidth + CStoreVpDlg::kNameWidth + 60, 260);
    ShowRows();
    InstallHelpKey(this, CStoreVpDlg::kHelpTopic);
}

void CStoreVpDlgWidget::ShowRows() {
    // Rebuilding moves the table's current cell; the model's selection stands.
    const QSignalBlocker blocker(list_);
    list_->setRowCount(model_.RowCount());
    for (int row = 0; row < model_.RowCount(); ++row) {
        list_->setItem(row, CStoreVpDlg::kNumberColumn,
                       new QTableWidgetItem(QString::fromStdString(model_.NumberText(row))));
        list_->setItem(row, CStoreVpDlg::kNameColumn,
                       new QTableWidgetItem(QString::fromStdString(model_.NameText(row))));
    }
    // An out-of-range selection clears the highlight. For example, with 3 rows a selected row of
    // 3, or -1 when nothing is chosen, leaves no row highlighted.
    if (model_.SelectedRow() >= 0 && model_.SelectedRow() < model_.RowCount()) {
        list_->setCurrentCell(model_.SelectedRow(), CStoreVpDlg::kNumberColumn);
        list_->selectRow(model_.SelectedRow());
    } else {
        list_->setCurrentCell(-1, -1);
        list_->clearSelection();
    }
}

void CStoreVpDlgWidget::Act(const std::function<bool(CStoreVpDlg&)>& action) {
    // Ending the rename first means the action sees the committed name, and the editor is not left
    // open over rows the action may change.
    EndRename();
    action(model_);
    ShowRows();
}

void CStoreVpDlgWidget::Clicked(int row, int column) {
    EndRename();
    // The model decides whether this click starts a rename; when it does not, the click only moves
    // the selection through currentCellChanged.
    if (!model_.Click(row, column)) return;
    QTableWidgetItem* cell = list_->item(row, column);
    // There is no item at that cell, so there is nothing to place the editor over.
    if (cell == nullptr) return;
    editor_->setGeometry(list_->visualItemRect(cell));
    editor_->setText(QString::fromStdString(model_.NameText(row)));
    editor_->show();
    editor_->setFocus();
    // The whole name is selected, so typing replaces it.
    editor_->selectAll();
}

void CStoreVpDlgWidget::DoubleClicked(int row) {
    EndRename();
    // The dialog closes as Accepted only when the model accepts the row; RunViewpointDialog turns
    // that into its true result.
    if (model_.Choose(row)) QDialog::accept();
}

void CStoreVpDlgWidget::EndRename() {
    // Because of this guard, the many callers (buttons, clicks, keys, editingFinished) can call
    // EndRename freely when no rename runs.
    if (!model_.IsRenaming()) return;
    // The row is read before the model ends the rename, so the same row can be highlighted again
    // after the rebuild.
    const int row = model_.SelectedRow();
    model_.EndRename(editor_->text().toStdString());
    editor_->hide();
    ShowRows();
    if (row >= 0) list_->selectRow(row);
}

void CStoreVpDlgWidget::accept() {
    EndRename();
    // Enter and the dialog's default accept paths both come here; the dialog stays open whenever
    // model_.Ok() refuses.
    if (model_.Ok()) QDialog::accept();
}

void CStoreVpDlgWidget::keyPressEvent(QKeyEvent* event) {
    // Enter is OK even though the dialog has no OK button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    // Delete in the list is "Удалить".
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // This goes through Act, so it behaves exactly like the delete button.
        Act([](CStoreVpDlg& m) { return m.Delete(); });
        return;
    }
    // Other keys, including Escape, which makes QDialog reject, get the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

bool CStoreVpDlgWidget::eventFilter(QObject* watched, QEvent* event) {
    // A double-click lands on the editor that its first click opened.
    if (watched == editor_ && event->type() == QEvent::MouseButtonDblClick) {
        // The editor carries no row of its own, so the model's selected row, set by the first
        // click, is the one chosen.
        DoubleClicked(model_.SelectedRow());
        // Returning true keeps the editor from handling the double-click itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace q8
