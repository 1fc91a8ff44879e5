#include "CChildFrame.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>

#include "CQ8OrviViewWidget.h"
#include "InputTranslation.h"
#include "QtPlatform.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// The side panel's own width, and the least the splitter leaves it.
constexpr int kSidePanelWidth = 220;
constexpr int kSidePanelMinimum = 30;

}  // namespace

CChildFrame::CChildFrame(QtPlatform& platform, const PreferSettings& settings, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      settings_(settings),
      view_(std::make_unique<CQ8OrviView>(document_, platform, settings_)) {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setAccessibleName("Разделитель");
    sidePanel_ = new QWidget(splitter_);
    sidePanel_->setAccessibleName("Панель");
    sidePanel_->setMinimumWidth(kSidePanelMinimum);
    viewWidget_ = new CQ8OrviViewWidget(settings_.enAcs != 0, platform, splitter_);
    splitter_->addWidget(sidePanel_);
    splitter_->addWidget(viewWidget_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({kSidePanelWidth, 1});
    // The bar stays where it is until there is a scene to show.
    splitter_->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setAccessibleName("Сцена");
}

CChildFrame::~CChildFrame() {
    // The view lets its GL objects go with its own context current.
    viewWidget_->SetView(nullptr);
    viewWidget_->Canvas().MakeCurrent();
    view_.reset();
}

bool CChildFrame::Open(const std::string& path, ProgramValues& values) {
    ViewCanvas& canvas = viewWidget_->Canvas();
    const QSize size = DeviceSize(*canvas.Widget());
    document_.Connect(platform_, values, view_.get(), settings_.wMat != 0);
    if (!document_.OnOpenDocument(path, &canvas, size.width(), size.height())) return false;
    SceneShown();
    return true;
}

void CChildFrame::SceneShown() {
    viewWidget_->SetView(view_.get());
    splitter_->setEnabled(true);
    const int total = splitter_->width();
    splitter_->setSizes({kSidePanelWidth, std::max(total - kSidePanelWidth, 1)});
    setWindowTitle(QFileInfo(QString::fromStdString(document_.PathName())).fileName());
    viewWidget_->setFocus();
    Repaint();
}

void CChildFrame::Repaint() {
    view_->Invalidate();
    viewWidget_->Canvas().Widget()->update();
}

bool CChildFrame::DocumentCommandEnabled(int id) const {
    return document_.CommandEnabled(id);
}

void CChildFrame::DocumentCommand(int id) {
    // Library commands bind materials into textures of this view's context.
    if (!viewWidget_->Canvas().MakeCurrent()) return;
    document_.Command(id);
    Repaint();
}

}  // namespace q8
