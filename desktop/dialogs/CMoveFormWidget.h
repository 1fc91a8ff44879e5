// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>

class QRadioButton;
class QToolButton;

namespace q8 {

class CMoveForm;
class CNumEditWidget;
class CNumSpinWidget;

// The movement parameters form of the side panel over its model. Every
// control hands the keyboard focus back to the scene view afterwards
// (`focusView`), so the arrow keys act on the camera at once.
class CMoveFormWidget : public QWidget {
    Q_OBJECT
  public:
    CMoveFormWidget(CMoveForm& model, std::function<void()> focusView, QWidget* parent = nullptr);

    // The form's first update again: after the view was set up and after
    // an environment file was read.
    void Refresh();

    QRadioButton* WalkRadio() const { return walk_; }
    QRadioButton* RotateRadio() const { return rotate_; }
    QRadioButton* PivotRadio(int pivot) const { return pivots_[pivot]; }
    CNumEditWidget* StepEdit() const { return step_; }
    CNumEditWidget* PointingEdit() const { return pointing_; }
    CNumEditWidget* AngleEdit() const { return angle_; }
    CNumSpinWidget* AngleSpin() const { return angleSpin_; }
    QToolButton* ViewButton(int kind) const { return views_[kind]; }

  private:
    void ShowModel();
    void FocusView();

    CMoveForm& model_;
    std::function<void()> focusView_;
    QRadioButton* walk_ = nullptr;
    QRadioButton* rotate_ = nullptr;
    QRadioButton* pivots_[3] = {};
    CNumEditWidget* step_ = nullptr;
    CNumEditWidget* pointing_ = nullptr;
    CNumEditWidget* angle_ = nullptr;
    CNumSpinWidget* stepSpin_ = nullptr;
    CNumSpinWidget* pointingSpin_ = nullptr;
    CNumSpinWidget* angleSpin_ = nullptr;
    QToolButton* views_[8] = {};
};

}  // namespace q8
