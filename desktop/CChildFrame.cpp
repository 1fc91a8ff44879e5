// SPDX-License-Identifier: MIT
#include "CChildFrame.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSplitter>

#include "CBkgFormWidget.h"
#include "CMoveFormWidget.h"
#include "CQ8OrviViewWidget.h"
#include "CTabViewWidget.h"
#include "InputTranslation.h"
#include "QtPlatform.h"
#include "Texts.h"
#include "WindowGl.h"
#include "view/CMoveForm.h"
#include "view/CQ8OrviView.h"

namespace q8 {

namespace {

// The least the splitter leaves the side panel.
constexpr int kSidePanelMinimum = 30;

}  // namespace

CChildFrame::CChildFrame(QtPlatform& platform, const PreferSettings& settings, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      settings_(settings),
      view_(std::make_unique<CQ8OrviView>(document_, platform, settings_)),
      moveForm_(std::make_unique<CMoveForm>(*view_, document_)) {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setAccessibleName(Text("Разделитель"));
    viewWidget_ = new CQ8OrviViewWidget(DrawsInWindow(settings_), platform, splitter_);
    auto* form = new CMoveFormWidget(*moveForm_, [this] { viewWidget_->TakeFocus(); });
    fillPanel_ = new CBkgFormWidget(*view_, document_, [this](int id) {
        viewWidget_->RunCommand(id);
        // A tool that waits for its click takes Escape there too.
        if (view_->Fills().Picking() != PickAction::None) viewWidget_->setFocus();
    });
    sidePanel_ = new CTabViewWidget(form, fillPanel_, splitter_);
    sidePanel_->setAccessibleName(Text("Панель"));
    sidePanel_->setMinimumWidth(kSidePanelMinimum);
    // Commands and clicks change what the fill panel shows (sample, undo counts).
    connect(viewWidget_, &CQ8OrviViewWidget::Acted, fillPanel_, &CBkgFormWidget::Refresh);
    splitter_->addWidget(sidePanel_);
    splitter_->addWidget(viewWidget_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({sidePanel_->PreferredWidth(), 1});
    // The bar stays where it is until there is a scene to show.
    splitter_->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    setAccessibleName(Text("Сцена"));
}

CChildFrame::~CChildFrame() {
    // The panels work on the view and its form: they go first.
    delete sidePanel_;
    // The view lets its GL objects go while its context still exists.
    viewWidget_->SetView(nullptr);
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
    sidePanel_->Refresh();
    splitter_->setEnabled(true);
    const int total = splitter_->width();
    const int panel = sidePanel_->PreferredWidth();
    splitter_->setSizes({panel, std::max(total - panel, 1)});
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
    document_.Command(id);
    // A read environment sets the camera anew; a changed library changes the fill panel's list.
    if (id == kCmdReadEnvironment) sidePanel_->Refresh();
    fillPanel_->Refresh();
    Repaint();
}

}  // namespace q8
