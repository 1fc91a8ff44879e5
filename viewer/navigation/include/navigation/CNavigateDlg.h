// SPDX-License-Identifier: MIT
#pragma once

#include "navigation/CTrackerWnd.h"

namespace q8 {

// The view vector dialog ("Вектор зрения"): places the camera's eye and
// target, or a lamp's position and target, by the vector of its projection
// window. The boxes it is given are shown with the scene box, divided by
// the scene scale, appended in yellow.
class CNavigateDlg {
  public:
    static constexpr const char* kTitle = "Вектор зрения";
    static constexpr const char* kCameraHelpTopic = "Vectoreye.htm";
    static constexpr const char* kLampHelpTopic = "Koordlamp.htm";
    static constexpr const char* kCreateVectorText = "Создать вектор";
    static constexpr const char* kOkText = "OK";
    static constexpr const char* kCancelText = "Отказ";
    static constexpr const char* kEndsMeetMessage = "Начало и конец вектора совпадают!";
    // The radios' texts and tooltips, XY first.
    static constexpr const char* kProjectionTexts[3] = {"XY  ", "XZ  ", "YZ  "};
    static constexpr const char* kProjectionTooltips[3] = {"Вид сверху", "Вид спереди", "Вид слева"};
    static constexpr const char* kZoomInTooltip = "Приблизить";
    static constexpr const char* kZoomOutTooltip = "Удалить";
    // Pan tooltips in CTrackerWnd::Pan order.
    static constexpr const char* kPanTooltips[4] = {"Влево", "Вправо", "Вверх", "Вниз"};

    // Edits the camera of `document`, showing `boxes` (the scene's objects).
    explicit CNavigateDlg(SceneData& document, std::vector<_GAB_OBJ> boxes = {});
    // Edits lamp `lamp` of `document`: its position is the start of the
    // vector and its target the end.
    CNavigateDlg(SceneData& document, int lamp);

    bool EditsLamp() const { return lamp_ >= 0; }
    const char* HelpTopic() const { return EditsLamp() ? kLampHelpTopic : kCameraHelpTopic; }

    // Sets up the projection window at its client size.
    bool InitTracker(int width, int height);
    CTrackerWnd& Tracker() { return tracker_; }

    // OK: the vector read back from the handles becomes eye and target with
    // up (0, 0, 1), or the lamp's position and target. False, and nothing
    // changed, when its ends meet (shorter than a pixel): an eye on its
    // target sees nothing. Cancel touches nothing.
    bool Commit();

  private:
    SceneData& document_;
    std::vector<_GAB_OBJ> boxes_;
    int lamp_ = -1;
    CTrackerWnd tracker_;
};

}  // namespace q8
