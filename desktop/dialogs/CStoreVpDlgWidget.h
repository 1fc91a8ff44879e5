// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace q8 {

class CStoreVpDlg;

// "Вид": the view's stored viewpoints in a list of "№" and "Имя", renamed in
// place in the name column, with the four file and delete buttons. The
// highlighted row, moved by mouse or keys, is the one Enter (or a
// double-click) chooses and "Удалить" (or the Delete key) removes.
class CStoreVpDlgWidget : public QDialog {
    Q_OBJECT
  public:
    CStoreVpDlgWidget(CStoreVpDlg& model, QWidget* parent = nullptr);

    QTableWidget* List() const { return list_; }
    QLineEdit* RenameEditor() const { return editor_; }

    void accept() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowRows();
    // A button's action on the model, then the rows again.
    void Act(const std::function<bool(CStoreVpDlg&)>& action);
    void Clicked(int row, int column);
    void DoubleClicked(int row);
    void EndRename();

    CStoreVpDlg& model_;
    QTableWidget* list_ = nullptr;
    QLineEdit* editor_ = nullptr;
};

}  // namespace q8
