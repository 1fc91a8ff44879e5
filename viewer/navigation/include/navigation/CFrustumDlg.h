// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "navigation/LensState.h"

namespace q8 {

// The camera sector dialog's arithmetic ("Параметры сектора обзора
// камеры"): three integer sliders in degrees for the horizontal and
// vertical turn of the camera (a shift of the view window at the near
// plane) and the aperture. The Qt dialog shows each slider's range and
// position with its edit text, forwards moves, and ends with `Ok()`,
// `Reset()` or cancel; the view then gives `Result()` to its context.
class CFrustumDlg {
  public:
    enum Slider { kHorizontal, kVertical, kAperture, kSliderCount };

    struct SliderState {
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        std::string text;  // the read-only edit beside the slider, "%d"
    };

    static constexpr const char* kTitle = "Параметры сектора обзора камеры";
    static constexpr const char* kHelpTopic = "Camara.htm";
    static constexpr int kTickInterval = 5;
    // What the widget shows beside the sliders and on the three buttons.
    static constexpr const char* kTurnLabel = "поворот камеры:";
    static constexpr const char* kLeftLabel = "левее";
    static constexpr const char* kRightLabel = "правее";
    static constexpr const char* kDownLabel = "ниже";
    static constexpr const char* kUpLabel = "выше";
    static constexpr const char* kApertureLabel = "Раствор камеры:";
    static constexpr const char* kResetText = "Исходное";
    static constexpr const char* kOkText = "OK";
    static constexpr const char* kCancelText = "Отказ";
    // Each slider's three colours (Windows colour values) in the order they
    // are set.
    static constexpr unsigned kSliderColours[kSliderCount][3] = {
        {0x0000FF, 0x4040FF, 0xC8C8FF}, {0xFF0000, 0x4040FF, 0xFFC8C8}, {0x00FF00, 0x40FF40, 0xC8FFC8}};
    static constexpr int kMinAperture = 20;
    static constexpr int kMaxAperture = 120;
    static constexpr double kResetFieldOfView = 35.0;

    // `aspect` is the view's client width / height.
    CFrustumDlg(const LensState& lens, double aspect);

    // Half ranges of the turn sliders: how far the camera may turn before an
    // edge of the view comes within 2 degrees of square to the view direction.
    int HalfRangeH() const { return halfH_; }
    int HalfRangeV() const { return halfV_; }
    const SliderState& State(Slider slider) const { return sliders_[slider]; }

    // A slider moved to `position` (kept within its range).
    void Move(Slider slider, int position);

    // OK: the lens from the three sliders, in the whole degrees they show
    // (an untouched slider too: the dialog gives what the user sees).
    const LensState& Ok();
    // "Исходное": aperture 35 degrees, no turn; ends the dialog with OK.
    const LensState& Reset();
    const LensState& Result() const { return lens_; }

  private:
    void Place(Slider slider, int minimum, int maximum, double value, int shownValue);

    LensState lens_;
    int halfH_ = 0;
    int halfV_ = 0;
    SliderState sliders_[kSliderCount];
};

}  // namespace q8
