#include "CChildFrame.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>

#include "CQ8OrviViewWidget.h"
#include "MenuCommands.h"
#include "QtPlatform.h"
#include "render/CFeDrawer.h"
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

SceneOpenResult CChildFrame::Open(const std::string& path, ProgramValues& values) {
    ViewCanvas& canvas = viewWidget_->Canvas();
    const QSize size = canvas.Widget()->size() * canvas.Widget()->devicePixelRatioF();
    const SceneOpenResult result =
        OpenScene(path, document_, *view_, canvas, size.width(), size.height(), platform_, settings_, values);
    if (result != SceneOpenResult::Refused) SceneShown();
    return result;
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
    view_->RequestRedraw();
    viewWidget_->Canvas().Widget()->update();
}

bool CChildFrame::DocumentCommandEnabled(int id) const {
    switch (id) {
        case kCmdAttachLibrary:
            return document_.Library() == nullptr;
        case kCmdDetachLibrary:
            return document_.Library() != nullptr;
        default:
            // Editing the attached library, saving a copy and the environment
            // files wait for their document operations.
            return false;
    }
}

void CChildFrame::DocumentCommand(int id, ProgramValues& values) {
    if (!DocumentCommandEnabled(id)) return;
    switch (id) {
        case kCmdAttachLibrary:
            AttachLibrary(values);
            break;
        case kCmdDetachLibrary:
            DetachLibrary();
            break;
        default:
            break;
    }
}

void CChildFrame::AttachLibrary(ProgramValues& values) {
    FileDialogRequest request;
    request.defaultExtension = "hie";
    request.initialName = "*.iml";
    request.filter = "Библиотека материалов (*.iml)|*.iml|All Files|*.*||";
    request.initialDirectory = values.currentLibraryPath;
    const std::optional<std::string> path = platform_.AskFileName(request);
    if (!path || !viewWidget_->Canvas().MakeCurrent()) return;
    values.currentLibraryPath = *path;
    document_.AttachLibrary(*path, platform_, *view_->Context()->Drawer(), settings_.wMat != 0);
    Repaint();
}

void CChildFrame::DetachLibrary() {
    if (!viewWidget_->Canvas().MakeCurrent()) return;
    document_.DetachLibrary(*view_->Context()->Drawer());
    Repaint();
}

}  // namespace q8
