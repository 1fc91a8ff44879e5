// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <array>
#include <map>

#include "MenuCommands.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;

namespace q8 {

class CChildFrame;
class CQ8OrviApp;

// The main window: the scenes as maximized children of an MDI area, the menus
// (the short one while no scene is open, the full one otherwise), the status
// bar with the commands' texts, and scene files dropped onto it.
class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    explicit CMainFrame(CQ8OrviApp& app);
    ~CMainFrame() override;

    // Opens the scene in a new child window, or shows the window that has it
    // open already; false, with the windows left as they were, when refused.
    bool OpenScene(const QString& path);
    CChildFrame* ActiveChild() const;
    QList<CChildFrame*> Children() const;
    // True while the menu of an open scene is shown.
    bool SceneMenuShown() const { return sceneMenuShown_; }
    QAction* Action(int command) const;
    void UpdateRecentFiles(const QStringList& paths);

    // The one routing point of document and application commands that the
    // view does not handle.
    void RouteDocumentCommand(int id);
    bool DocumentCommandEnabled(int id) const;

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    QAction* AddCommand(QMenu* menu, int id, const QString& text, const QString& status = {});
    void BuildMenus();
    void ShowSceneMenu(bool shown);
    void UpdateCommandStates();
    void RunViewCommand(int id);
    void PanelCommand(int id);
    void EditAnyLibrary();
    void ChildrenChanged();
    QMdiSubWindow* SubWindowShowing(const QString& path) const;
    // The open scenes, the active one checked, and the steps between them.
    void FillWindowMenu();

    CQ8OrviApp& app_;
    QMdiArea* mdi_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::map<int, QAction*> actions_;
    std::array<QAction*, kRecentFileCount> recent_{};
    QAction* recentSeparator_ = nullptr;
    QList<QAction*> sceneOnly_;
    QMenu* cameraMenu_ = nullptr;
    QList<QAction*> panelActions_;  // at the end of the camera menu
    QMenu* libraryMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    bool sceneMenuShown_ = false;
};

}  // namespace q8
