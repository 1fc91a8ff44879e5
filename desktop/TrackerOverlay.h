// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace q8 {

class CQ8OrviView;

// Drawn over the picture: the frozen snapshot while it stands in for a bitmap, and
// the zoom frame while one is being chosen.
class TrackerOverlay : public QWidget {
    Q_OBJECT
  public:
    explicit TrackerOverlay(QWidget* parent = nullptr);
    void SetView(const CQ8OrviView* view) { view_ = view; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const CQ8OrviView* view_ = nullptr;
};

}  // namespace q8
