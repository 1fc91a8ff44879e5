// SPDX-License-Identifier: MIT
#include "PhotoWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "Texts.h"
#include "ViewCanvas.h"

namespace q8 {

namespace {

// Each side of the photo ranges from 1 to kMaxSide pixels, and the running job is polled every
// kRefreshMs milliseconds.
constexpr int kMaxSide = 8192;
constexpr int kRefreshMs = 100;

// Each side box accepts only values from 1 to kMaxSide.
QSpinBox* SideBox(int value, const QString& name) {
    auto* box = new QSpinBox;
    box->setRange(1, kMaxSide);
    box->setValue(value);
    box->setAccessibleName(name);
    return box;
}

}  // namespace

// The window is fully built and then starts rendering at once with the requested size.
PhotoWindow::PhotoWindow(IPlatform& platform, IPlatform::PhotoSceneMaker takeScene, int width, int height,
                         QWidget* owner)
    : QWidget(owner, Qt::Window), platform_(platform), takeScene_(std::move(takeScene)) {
    // Closing deletes the window, and the destructor then ends any running job.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text("Фото"));
    setAccessibleName(Text("Фото"));

    view_ = new QLabel;
    view_->setAlignment(Qt::AlignCenter);
    view_->setAccessibleName(Text("Фотореалистичное изображение сцены"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(view_);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(Text("Фотореалистичное изображение сцены"));

    progress_ = new QProgressBar;
    // The bar counts finished passes out of kPasses.
    progress_->setRange(0, kPasses);
    progress_->setAccessibleName(Text("Ход работы"));
    passes_ = new QLabel;
    passes_->setAccessibleName(Text("Проходы"));
    width_ = SideBox(width, Text("Ширина"));
    height_ = SideBox(height, Text("Высота"));
    auto* sizeLabel = new QLabel(Text("Размер:"));
    // The label's mnemonic moves focus to the width box.
    sizeLabel->setBuddy(width_);
    auto* retake = new QPushButton(Text("Снять заново"));
    retake->setAccessibleName(Text("Снять заново"));
    stop_ = new QPushButton(Text("Стоп"));
    stop_->setAccessibleName(Text("Стоп"));
    auto* save = new QPushButton(Text("Сохранить..."));
    save->setAccessibleName(Text("Сохранить"));
    auto* copy = new QPushButton(Text("Копировать"));
    copy->setAccessibleName(Text("Копировать"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(sizeLabel);
    controls->addWidget(width_);
    controls->addWidget(new QLabel(QStringLiteral("×")));
    controls->addWidget(height_);
    controls->addWidget(retake);
    controls->addWidget(progress_, 1);
    controls->addWidget(passes_);
    controls->addWidget(stop_);
    controls->addWidget(save);
    controls->addWidget(copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(controls);

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &PhotoWindow::Refresh);
    connect(retake, &QPushButton::clicked, this, &PhotoWindow::Start);
    connect(stop_, &QPushButton::clicked, this, &PhotoWindow::Stop);
    connect(save, &QPushButton::clicked, this, [this] {
        // Until a picture has arrived, its width is 0 and saving does nothing, and the same check
        // guards copying.
        if (picture_.width > 0) platform_.SavePicture(picture_);
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        if (picture_.width > 0) platform_.CopyPicture(picture_);
    });
    // The window size is the picture size plus margins, capped at 1400 by 1000: an 800 by 600
    // photo gives 840 by 700, and a 2000 by 1500 photo gives 1400 by 1000.
    resize(std::min(width + 40, 1400), std::min(height + 100, 1000));
    Start();
}

PhotoWindow::~PhotoWindow() {
    job_.reset();  // stops and joins the threads
}

void PhotoWindow::Start() {
    // The previous job is ended before a new scene is taken, so two jobs never coexist.
    job_.reset();
    std::shared_ptr<const PhotoScene> scene = takeScene_(width_->value(), height_->value());
    // When no scene is made, no job exists and Refresh returns at once.
    if (!scene) return;
    // The scene is taken with the sizes currently in the two boxes, so a retake uses any edited
    // size.
    job_ = std::make_unique<PhotoJob>(std::move(scene), kPasses);
    stop_->setEnabled(true);
    timer_->start(kRefreshMs);
    // Refreshing now shows zero progress without waiting for the first timer tick.
    Refresh();
}

void PhotoWindow::Stop() {
    // The job is only told to stop here. Polling continues until Refresh sees that it is no longer
    // running.
    if (job_) job_->Stop();
    Refresh();
}

void PhotoWindow::Refresh() {
    if (!job_) return;
    // The shown picture is replaced only when TakePicture returns true, and it is converted at a
    // scale of 1.0.
    if (job_->TakePicture(picture_)) view_->setPixmap(QPixmap::fromImage(ToImage(picture_, 1.0)));
    const int done = job_->PassesDone();
    progress_->setValue(done);
    passes_->setText(Text("Проходов: %1").arg(done));
    // Once the job has finished, polling stops, Stop is disabled, and any error text replaces the
    // pass count.
    if (!job_->Running()) {
        timer_->stop();
        stop_->setEnabled(false);
        const std::string error = job_->Error();
        if (!error.empty()) passes_->setText(QString::fromStdString(error));
    }
}

}  // namespace q8
