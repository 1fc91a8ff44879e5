// SPDX-License-Identifier: MIT
#include "CMoveFormWidget.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "CNumEditWidget.h"
#include "DialogCommon.h"
#include "view/CMoveForm.h"

namespace q8 {

namespace {

// Indexed by view kind 0 to 7, the same index used for kViewTooltips and passed to
// model_.ShowView.
constexpr const char* kViewIcons[8] = {"view-vector", "view-front", "view-back",   "view-left",
                                       "view-right",  "view-top",   "view-bottom", "view-dimetric"};

// A radio button with the text run through Text, whose accessible name follows that text.
QRadioButton* MakeRadio(QWidget* parent, const char* text) {
    auto* radio = new QRadioButton(Text(text), parent);
    NameAfterText(radio);
    return radio;
}

}  // namespace

// The widgets read and write the model directly. focusView_ is called after each control acts, so
// the keyboard goes back to the scene view.
CMoveFormWidget::CMoveFormWidget(CMoveForm& model, std::function<void()> focusView, QWidget* parent)
    : QWidget(parent), model_(model), focusView_(std::move(focusView)) {
    setAccessibleName(Text(CMoveForm::kModeGroup));

    auto* modeBox = new QGroupBox(Text(CMoveForm::kModeGroup), this);
    walk_ = MakeRadio(modeBox, CMoveForm::kWalkText);
    rotate_ = MakeRadio(modeBox, CMoveForm::kRotateText);
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->addWidget(walk_);
    modeLayout->addWidget(rotate_);
    // The model changes first, so that ShowModel can recheck both radios and enable or disable the
    // pivots for the new mode before the focus leaves.
    connect(walk_, &QRadioButton::clicked, this, [this] {
        model_.SetWalkMode(true);
        ShowModel();
        FocusView();
    });
    connect(rotate_, &QRadioButton::clicked, this, [this] {
        model_.SetWalkMode(false);
        ShowModel();
        FocusView();
    });

    auto* pivotBox = new QGroupBox(Text(CMoveForm::kPivotGroup), this);
    auto* pivotLayout = new QVBoxLayout(pivotBox);
    for (int p = 0; p < 3; ++p) {
        pivots_[p] = MakeRadio(pivotBox, CMoveForm::kPivotTexts[p]);
        pivotLayout->addWidget(pivots_[p]);
        // p is captured by value, so each of the three radios sets its own pivot 0, 1 or 2.
        connect(pivots_[p], &QRadioButton::clicked, this, [this, p] {
            model_.SetPivot(p);
            FocusView();
        });
    }

    auto* numbers = new QGridLayout;
    // Puts a label across two columns above an edit and its spin buttons, and fills the member
    // pointers passed by reference. The spin widget is built after the edit because it takes the
    // edit as its buddy. The edit's Changed signal calls the given model method.
    const auto addNumber = [&](int row, const char* label, CNumEdit& edit, CNumSpinCtrl& spin,
                               const std::function<void(CMoveForm&)>& changed, CNumEditWidget*& editWidget,
                               CNumSpinWidget*& spinWidget) {
        auto* text = new QLabel(Text(label), this);
        editWidget = new CNumEditWidget(edit, this);
        editWidget->setAccessibleName(text->text());
        text->setBuddy(editWidget);
        spinWidget = new CNumSpinWidget(spin, *editWidget, this);
        spinWidget->setAccessibleName(text->text());
        connect(editWidget, &CNumEditWidget::Changed, this, [this, changed] { changed(model_); });
        numbers->addWidget(text, row, 0, 1, 2);
        numbers->addWidget(editWidget, row + 1, 0);
        numbers->addWidget(spinWidget, row + 1, 1);
    };
    // Each number takes two grid rows, label and then controls, so the three start at rows 0, 2
    // and 4.
    addNumber(
        0, CMoveForm::kStepLabel, model_.StepEdit(), model_.StepSpin(), [](CMoveForm& m) { m.StepChanged(); },
        step_, stepSpin_);
    addNumber(
        2, CMoveForm::kPointingLabel, model_.PointingEdit(), model_.PointingSpin(),
        [](CMoveForm& m) { m.PointingChanged(); }, pointing_, pointingSpin_);
    addNumber(
        4, CMoveForm::kAngleLabel, model_.AngleEdit(), model_.AngleSpin(),
        [](CMoveForm& m) { m.AngleChanged(); }, angle_, angleSpin_);
    // The spin buttons take no focus, so a click returns the keyboard to the view. CNumSpinWidget
    // connected its own step earlier, and Qt calls slots in connection order, so the model steps
    // before the focus moves.
    for (CNumSpinWidget* spin : {stepSpin_, pointingSpin_, angleSpin_}) {
        connect(spin->UpButton(), &QToolButton::clicked, this, &CMoveFormWidget::FocusView);
        connect(spin->DownButton(), &QToolButton::clicked, this, &CMoveFormWidget::FocusView);
    }

    auto* viewsLabel = new QLabel(Text(CMoveForm::kViewsLabel), this);
    auto* views = new QGridLayout;
    // Two rows of four: kind / 4 is the row and kind % 4 the column, so kind 5 ("view-top") sits
    // at row 1, column 1.
    for (int kind = 0; kind < 8; ++kind) {
        views_[kind] = MakeIconButton(this, kViewIcons[kind], Text(CMoveForm::kViewTooltips[kind]));
        views_[kind]->setFocusPolicy(Qt::NoFocus);
        connect(views_[kind], &QToolButton::clicked, this, [this, kind] {
            FocusView();
            model_.ShowView(kind);
        });
        views->addWidget(views_[kind], kind / 4, kind % 4);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeBox);
    layout->addWidget(pivotBox);
    layout->addLayout(numbers);
    layout->addWidget(viewsLabel);
    layout->addLayout(views);
    layout->addStretch();
    InstallHelpKey(this, CMoveForm::kHelpTopic);
}

// After FirstUpdate each edit rereads its model text. An edit whose text changed emits Changed,
// which calls the matching model method, for example StepChanged. The radios are then updated and
// the focus goes back to the view.
void CMoveFormWidget::Refresh() {
    model_.FirstUpdate();
    step_->ShowModel();
    pointing_->ShowModel();
    angle_->ShowModel();
    ShowModel();
    FocusView();
}

// Both mode radios are set explicitly. model_.Pivot() indexes pivots_ directly, so it has to stay
// within 0 to 2.
void CMoveFormWidget::ShowModel() {
    walk_->setChecked(model_.WalkMode());
    rotate_->setChecked(!model_.WalkMode());
    pivots_[model_.Pivot()]->setChecked(true);
    for (QRadioButton* pivot : pivots_) pivot->setEnabled(model_.PivotsEnabled());
}

// Does nothing when the form was built without a callback.
void CMoveFormWidget::FocusView() {
    if (focusView_) focusView_();
}

}  // namespace q8
