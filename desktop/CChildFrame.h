// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <memory>

#include "app/CQ8OrviDoc.h"
#include "app/ProgramValues.h"
#include "platform/PreferSettings.h"

class QSplitter;

namespace q8 {

class CBkgFormWidget;
class CMoveForm;
class CQ8OrviView;
class CQ8OrviViewWidget;
class CTabViewWidget;
class QtPlatform;

// One open scene: the side panel and the 3D view side by side in a splitter,
// with the document and the view they show.
class CChildFrame : public QWidget {
    Q_OBJECT
  public:
    CChildFrame(QtPlatform& platform, const PreferSettings& settings, QWidget* parent = nullptr);
    ~CChildFrame() override;

    // Reads the scene into this frame, which must be shown already (its GL
    // context exists only then).
    bool Open(const std::string& path, ProgramValues& values);

    // The one place where document commands arrive.
    bool DocumentCommandEnabled(int id) const;
    void DocumentCommand(int id);

    CQ8OrviDoc& Document() { return document_; }
    CQ8OrviView& View() { return *view_; }
    CQ8OrviViewWidget& ViewWidget() { return *viewWidget_; }
    CTabViewWidget& SidePanel() { return *sidePanel_; }
    CBkgFormWidget& FillPanel() { return *fillPanel_; }
    QSplitter& Splitter() { return *splitter_; }

  private:
    void SceneShown();
    void Repaint();

    QtPlatform& platform_;
    PreferSettings settings_;
    CQ8OrviDoc document_;
    std::unique_ptr<CQ8OrviView> view_;
    std::unique_ptr<CMoveForm> moveForm_;
    QSplitter* splitter_ = nullptr;
    CTabViewWidget* sidePanel_ = nullptr;
    CBkgFormWidget* fillPanel_ = nullptr;
    CQ8OrviViewWidget* viewWidget_ = nullptr;
};

}  // namespace q8
