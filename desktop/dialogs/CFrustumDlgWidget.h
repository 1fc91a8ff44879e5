// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLineEdit;
class QSlider;

namespace q8 {

class CFrustumDlg;

// "Параметры сектора обзора камеры": three coloured sliders for the turn
// of the camera and its aperture, each with a read-only edit, and
// "Исходное", OK and "Отказ".
class CFrustumDlgWidget : public QDialog {
    Q_OBJECT
  public:
    CFrustumDlgWidget(CFrustumDlg& model, QWidget* parent = nullptr);

    QSlider* Slider(int which) const { return sliders_[which]; }
    QLineEdit* Edit(int which) const { return edits_[which]; }

    void accept() override;

  private:
    CFrustumDlg& model_;
    QSlider* sliders_[3] = {};
    QLineEdit* edits_[3] = {};
};

}  // namespace q8
