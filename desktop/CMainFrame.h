// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>
#include <array>
#include <map>
#include <vector>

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
    struct MenuItem;
    struct MenuSpec;
    // Every menu of the bar with its commands, in order: the one place a command gets its text, status
    // text, shortcut, icon, handler and enabled and checked states.
    static const std::vector<MenuSpec>& Menus();
    QAction* AddCommand(QMenu* menu, const MenuItem& item, int id);
    void BuildMenus();
    void ShowSceneMenu(bool shown);
    void UpdateCommandStates();
    void RunViewCommand(int id);
    // The extensions box of the active scene's context.
    void ShowDriverReport();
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
    QList<QAction*> sceneOnly_;  // commands, separators and menus shown only with a scene
    QMenu* windowMenu_ = nullptr;
    bool sceneMenuShown_ = false;
};

}  // namespace q8
