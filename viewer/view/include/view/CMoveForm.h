// SPDX-License-Identifier: MIT
#pragma once

#include "navigation/CNumEdit.h"
#include "navigation/CNumSpinCtrl.h"

namespace q8 {

class CQ8OrviView;
struct SceneData;

// The movement parameters form beside a scene view: navigation mode, pivot,
// linear step, pointing walk count and angle step of the document's camera,
// and the standard views. Each change goes straight into the camera or the
// view; the widget then gives the keyboard focus back to the view.
class CMoveForm {
  public:
    static constexpr const char* kHelpTopic = "Parammove.htm";
    static constexpr const char* kModeGroup = "Тип движения";
    static constexpr const char* kWalkText = "Обход по сцене    ";
    static constexpr const char* kRotateText = "Вращение детали    ";
    static constexpr const char* kPivotGroup = "Вращать вокруг:";
    // Pivot radios in pivot order 0, 1, 2.
    static constexpr const char* kPivotTexts[3] = {"Начала координат  ", "Конца вектора  ",
                                                   "Центра габаритов   "};
    static constexpr const char* kStepLabel = "Шаг:";
    static constexpr const char* kPointingLabel = "При указании X";
    static constexpr const char* kAngleLabel = "Угол поворота:";
    static constexpr const char* kViewsLabel = "Вид:";
    // Button tooltips by standard view: 0 opens the view vector dialog.
    static constexpr const char* kViewTooltips[8] = {"По вектору", "Спереди", "Сзади", "Слева",
                                                     "Справа",     "Сверху",  "Снизу", "Диметрия"};

    CMoveForm(CQ8OrviView& view, SceneData& document);

    // The first update, and again after an environment file was read:
    // rotation mode, the spins' ranges from the scene box (its largest side
    // E: step 0.1 … E by E/100, angle 1 … 90, pointing 1 … 100), their first
    // values written into the camera, and the pivot radio of the camera.
    void FirstUpdate();

    CNumEdit& StepEdit() { return step_; }
    CNumEdit& PointingEdit() { return pointing_; }
    CNumEdit& AngleEdit() { return angle_; }
    CNumSpinCtrl& StepSpin() { return stepSpin_; }
    CNumSpinCtrl& PointingSpin() { return pointingSpin_; }
    CNumSpinCtrl& AngleSpin() { return angleSpin_; }

    bool WalkMode() const { return walk_; }
    // The pivot radios are disabled in walk mode; the pivot is kept.
    bool PivotsEnabled() const { return !walk_; }
    void SetWalkMode(bool walk);
    // 0 the origin, 1 the target, 2 the centre of the scene box.
    int Pivot() const;
    void SetPivot(int pivot);

    // The edits' texts changed (by typing or a spin): their values go into
    // the camera.
    void StepChanged();
    void PointingChanged();
    void AngleChanged();

    // A view button: 0 the view vector dialog, 1 … 7 the standard views.
    void ShowView(int kind);

  private:
    CQ8OrviView& view_;
    SceneData& document_;
    CNumEdit step_, pointing_, angle_;
    CNumSpinCtrl stepSpin_, pointingSpin_, angleSpin_;
    bool walk_ = false;
};

}  // namespace q8
