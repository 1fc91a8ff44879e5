// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QWidget>

#include "navigation/CTrackerWnd.h"

class QCheckBox;
class QRadioButton;
class QToolButton;

namespace q8 {

class CNavigateDlg;

// The projection window: the model's lines on black and the green line
// tracker whose two square handles (eye and target) the user drags; a drag
// on the line moves both. With "Создать вектор" a drag draws a new line.
class CTrackerWndWidget : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 366;
    static constexpr int kHeight = 250;

    explicit CTrackerWndWidget(CTrackerWnd& model, QWidget* parent = nullptr);
    void SetCreateVector(bool on) { createVector_ = on; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    enum class Drag { None, HandleA, HandleB, Line, NewLine };

    CTrackerWnd& model_;
    bool createVector_ = false;
    Drag drag_ = Drag::None;
    QPoint last_;
};

// "Вектор зрения": the projection window with the projection radios, zoom
// and pan buttons, "Создать вектор", OK and "Отказ".
class CNavigateDlgWidget : public QDialog {
    Q_OBJECT
  public:
    CNavigateDlgWidget(CNavigateDlg& model, QWidget* parent = nullptr);

    CTrackerWndWidget* TrackerWindow() const { return tracker_; }
    QRadioButton* ProjectionRadio(int projection) const { return radios_[projection]; }
    QCheckBox* CreateVectorBox() const { return createVector_; }

    void accept() override;

  private:
    QToolButton* AddTrackerButton(const char* icon, const QString& tooltip, void (*action)(CTrackerWnd&));

    CNavigateDlg& model_;
    CTrackerWndWidget* tracker_ = nullptr;
    QRadioButton* radios_[3] = {};
    QCheckBox* createVector_ = nullptr;
};

}  // namespace q8
