// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace q8 {

class CNumEdit;
class CNumSpinCtrl;

// The numeric edit over its model: whatever way text arrives (keys, paste,
// drop, input methods), a validator over the model keeps it or puts the
// previous value back (then the whole text is selected). A number still
// being typed settles to a value when the user leaves the edit.
class CNumEditWidget : public QLineEdit {
    Q_OBJECT
  public:
    CNumEditWidget(CNumEdit& model, QWidget* parent = nullptr);
    CNumEdit& Model() { return model_; }
    // Shows the model's text after the program changed it.
    void ShowModel();

  signals:
    // The text settled on a new value (typed, spun or set by the program).
    void Changed();

  private:
    // The text changed: the model takes it.
    void Follow(const QString& text);
    // An edit was refused: the value comes back, selected.
    void Refused();

    CNumEdit& model_;
};

// The up-down control beside a numeric edit: each click tells the buddy to
// add or subtract its increment.
class CNumSpinWidget : public QWidget {
    Q_OBJECT
  public:
    CNumSpinWidget(CNumSpinCtrl& model, CNumEditWidget& buddy, QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    void Step(int change);

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    CNumSpinCtrl& model_;
    CNumEditWidget& buddy_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace q8
