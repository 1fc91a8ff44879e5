// SPDX-License-Identifier: MIT
#include "navigation/CFrustumDlg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace q8 {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// Truncation towards zero that a NaN or a huge value read from a file
// cannot turn into undefined behaviour.
int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

// Angle in degrees of a window edge at distance 0.01 seen from `near`.
double EdgeAngle(double edge, double nearDistance) {
    return std::atan2(edge, nearDistance) * kDegrees;
}

// Degrees the camera may turn to one side: half of what the two edges leave
// of 180, less 2; none when the view is already that wide.
int HalfRange(double edgeA, double edgeB) {
    return std::max(TruncToInt((180.0 - std::fabs(edgeA) - std::fabs(edgeB)) / 2.0) - 2, 0);
}

double ShiftFor(int degrees, double nearDistance) {
    return std::tan(degrees / kDegrees) * nearDistance;
}

}  // namespace

CFrustumDlg::CFrustumDlg(const LensState& lens, double aspect) : lens_(lens) {
    const double top = std::tan(lens.fieldOfView / kDegrees / 2.0) * 0.01;
    const double right = top * aspect;
    halfH_ = HalfRange(EdgeAngle(-right, lens.nearDistance), EdgeAngle(right, lens.nearDistance));
    halfV_ = HalfRange(EdgeAngle(top, lens.nearDistance), EdgeAngle(-top, lens.nearDistance));

    const double turnH = EdgeAngle(lens.shiftX, lens.nearDistance);
    const double turnV = EdgeAngle(lens.shiftY, lens.nearDistance);
    Place(kHorizontal, 0, 2 * halfH_, turnH + halfH_, TruncToInt(turnH));
    Place(kVertical, 0, 2 * halfV_, turnV + halfV_, TruncToInt(turnV));
    Place(kAperture, kMinAperture, kMaxAperture, lens.fieldOfView, TruncToInt(lens.fieldOfView));
}

void CFrustumDlg::Place(Slider slider, int minimum, int maximum, double value, int shownValue) {
    SliderState& s = sliders_[slider];
    s.minimum = minimum;
    s.maximum = maximum;
    s.position = std::clamp(TruncToInt(value), minimum, maximum);
    s.text = std::to_string(shownValue);
}

void CFrustumDlg::Move(Slider slider, int position) {
    SliderState& s = sliders_[slider];
    s.position = std::clamp(position, s.minimum, s.maximum);
    const int offset = slider == kHorizontal ? halfH_ : slider == kVertical ? halfV_ : 0;
    s.text = std::to_string(s.position - offset);
}

const LensState& CFrustumDlg::Ok() {
    lens_.shiftX = ShiftFor(sliders_[kHorizontal].position - halfH_, lens_.nearDistance);
    lens_.shiftY = ShiftFor(sliders_[kVertical].position - halfV_, lens_.nearDistance);
    lens_.fieldOfView = sliders_[kAperture].position;
    return lens_;
}

const LensState& CFrustumDlg::Reset() {
    lens_.fieldOfView = kResetFieldOfView;
    lens_.shiftX = 0.0;
    lens_.shiftY = 0.0;
    return lens_;
}

}  // namespace q8
