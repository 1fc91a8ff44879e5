// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "photo/PhotoJob.h"
#include "platform/Platform.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace q8 {

// The photo of a view ("Фото..."): shows the picture getting cleaner pass
// by pass, and saves or copies it. Closing it, or the scene window it
// belongs to, stops the work at once.
class PhotoWindow : public QWidget {
    Q_OBJECT
  public:
    // Passes a photo is refined to unless stopped.
    static constexpr int kPasses = 256;

    PhotoWindow(IPlatform& platform, IPlatform::PhotoSceneMaker takeScene, int width, int height,
                QWidget* owner);
    ~PhotoWindow() override;

    int PassesDone() const { return job_ ? job_->PassesDone() : 0; }
    bool Working() const { return job_ && job_->Running(); }

  private:
    void Start();
    void Stop();
    void Refresh();

    IPlatform& platform_;
    IPlatform::PhotoSceneMaker takeScene_;
    std::unique_ptr<PhotoJob> job_;
    RgbaImage picture_;
    QLabel* view_ = nullptr;
    QLabel* passes_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace q8
