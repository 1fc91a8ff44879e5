// SPDX-License-Identifier: MIT
#include "view/CMoveForm.h"

#include <algorithm>
#include <cmath>

#include "scene/SceneData.h"
#include "view/CQ8OrviView.h"

namespace q8 {

// Keeps references to the view and the document; both must outlive the form, because every handler
// below writes through them.
CMoveForm::CMoveForm(CQ8OrviView& view, SceneData& document) : view_(view), document_(document) {}

void CMoveForm::FirstUpdate() {
    stepSpin_.SetBuddy(&step_);
    angleSpin_.SetBuddy(&angle_);
    pointingSpin_.SetBuddy(&pointing_);
    // A new view starts in rotation mode.
    walk_ = false;

    // The step range comes from the longest side of the scene's extents box: corners (0,0,0) and
    // (200,50,10) give a side of 200, so the step runs from 0.1 to 200 in deltas of 2 and starts
    // at 2.
    const Point3d c0 = document_.extents.corner(0), c1 = document_.extents.corner(1);
    const auto side = static_cast<float>(
        std::max({std::fabs(c1.x - c0.x), std::fabs(c1.y - c0.y), std::fabs(c1.z - c0.z)}));
    stepSpin_.SetRange(0.1f, side);
    stepSpin_.SetDelta(side / 100.0f);
    stepSpin_.SetPos(side / 100.0f);
    // Each SetPos is followed by its Changed handler, so the document holds the values the spins
    // show before the user edits anything.
    StepChanged();
    angleSpin_.SetRange(1.0f, 90.0f);
    angleSpin_.SetDelta(1.0f);
    angleSpin_.SetPos(1.0f);
    AngleChanged();
    pointingSpin_.SetRange(1.0f, 100.0f);
    pointingSpin_.SetDelta(1.0f);
    pointingSpin_.SetPos(5.0f);
    PointingChanged();
}

void CMoveForm::SetWalkMode(bool walk) {
    walk_ = walk;
    view_.SetNavigationMode(walk ? 1 : 0);
}

int CMoveForm::Pivot() const {
    const int pivot = document_.extents.pivot();
    // Any stored pivot other than 1 or 2 reads as 0.
    return pivot == 1 || pivot == 2 ? pivot : 0;
}

void CMoveForm::SetPivot(int pivot) {
    if (pivot >= 0 && pivot <= 2) document_.extents.setPivot(pivot);
}

void CMoveForm::StepChanged() {
    const double scale = document_.scale();
    // The step is stored in file units, as the shown value divided by the document's scale; with a
    // zero or negative scale the previous step stays.
    if (scale > 0.0) document_.extents.setLinearStep(static_cast<double>(step_.GetValue()) / scale);
}

void CMoveForm::PointingChanged() {
    document_.pointingWalkCount = static_cast<int>(pointing_.GetValue());
}

void CMoveForm::AngleChanged() {
    document_.extents.setAngleStep(static_cast<int32_t>(angle_.GetValue()));
}

void CMoveForm::ShowView(int kind) {
    view_.ShowStandardView(kind);
}

}  // namespace q8
