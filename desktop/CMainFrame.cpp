// SPDX-License-Identifier: MIT
#include "CMainFrame.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QOpenGLWidget>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

#include "CChildFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "CTabViewWidget.h"
#include "DialogCommon.h"
#include "DialogHost.h"
#include "QtPlatform.h"
#include "WindowGl.h"
#include "app/CQ8OrviDoc.h"
#include "app/RecentFileLabels.h"
#include "app/SceneFileTypes.h"
#include "navigation/InputCodes.h"
#include "view/CQ8OrviView.h"
#include "view/FillCommands.h"

namespace q8 {

namespace {

// Only local files pass, so remote URLs are turned away before IsOpenableFile sees a path.
bool IsSceneFile(const QUrl& url) {
    return url.isLocalFile() && IsOpenableFile(url.toLocalFile().toStdString());
}

}  // namespace

CMainFrame::CMainFrame(CQ8OrviApp& app) : app_(app) {
    setWindowTitle("Q8Orvi");
    setAccessibleName("Q8Orvi");
    mdi_ = new QMdiArea(this);
    mdi_->setAccessibleName(Text("Сцены"));
    setCentralWidget(mdi_);
    progress_ = new QProgressBar(this);
    progress_->setAccessibleName(Text("Загрузка сцены"));
    // A range of 0 to 0 turns the bar into a busy indicator, because loading reports no fraction
    // done.
    progress_->setRange(0, 0);
    progress_->setMaximumWidth(160);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
    statusBar()->setAccessibleName(Text("Строка состояния"));
    menuBar()->setAccessibleName(Text("Главное меню"));
    setAcceptDrops(true);
    if (DrawsInWindow(app_.Settings())) {
        // Scenes drawn by GL widgets: the window composes through GL from its first show.
        auto* gl = new QOpenGLWidget(this);
        gl->setAccessibleName(Text("Основа изображений сцен"));
        gl->hide();
    } else if (app_.Settings().enAcs != 0) {
        auto* note =
            new QLabel(Text("Трёхмерная графика в окне недоступна: изображение рисуется в памяти"), this);
        note->setAccessibleName(Text("Режим изображения"));
        statusBar()->addWidget(note);
    }
    BuildMenus();
    // The signal also fires when no window is left active, so menus and title follow that case
    // too.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ChildrenChanged(); });
    // No scene is open yet, so the short menu starts out shown.
    ShowSceneMenu(false);
    resize(1024, 768);
}

CMainFrame::~CMainFrame() {
    // Closing the children activates others while this frame is half gone.
    disconnect(mdi_, nullptr, this, nullptr);
}

// Labels are matched to paths by index, so RecentFileLabels must return one label per file in the
// same order.
void CMainFrame::UpdateRecentFiles(const QStringList& paths) {
    std::vector<std::string> files;
    for (const QString& path : paths) files.push_back(path.toStdString());
    QStringList labels;
    for (const std::string& label : RecentFileLabels(files, QDir::homePath().toStdString()))
        labels << QString::fromStdString(label);
    // Every slot is visited: with two paths, slots 0 and 1 show as "&1 …" and "&2 …" and the rest
    // hide; paths past kRecentFileCount are ignored.
    for (int i = 0; i < kRecentFileCount; ++i) {
        const bool used = i < paths.size();
        recent_[i]->setVisible(used);
        if (!used) continue;
        recent_[i]->setText(QString("&%1 %2").arg(i + 1).arg(labels[i]));
        recent_[i]->setToolTip(paths[i]);
        // The full path stays on the action alongside the shortened label, for whatever reads the
        // entry later.
        recent_[i]->setProperty("path", paths[i]);
    }
    // With an empty list the separator hides as well, so no stray line is left in the menu.
    recentSeparator_->setVisible(!paths.isEmpty());
}

void CMainFrame::FillWindowMenu() {
    // The menu is rebuilt from scratch each time, so the entries and their numbers match the
    // current windows; clear() removes the old actions that the menu owns.
    windowMenu_->clear();
    // The area steps through its windows on these keys by itself.
    QAction* next =
        windowMenu_->addAction(Text("Следующая сцена\tCtrl+Tab"), mdi_, &QMdiArea::activateNextSubWindow);
    QAction* previous = windowMenu_->addAction(Text("Предыдущая сцена\tCtrl+Shift+Tab"), mdi_,
                                               &QMdiArea::activatePreviousSubWindow);
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    // Stepping needs at least two scenes, so with one scene or none both entries are greyed.
    next->setEnabled(subs.size() > 1);
    previous->setEnabled(subs.size() > 1);
    windowMenu_->addSeparator();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        // The & makes each number a mnemonic: the third window reads "&3" followed by its title.
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            a->setToolTip(QString::fromStdString(child->Document().PathName()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        // Choosing an entry both activates the window and maximizes it, which keeps every scene
        // maximized.
        connect(a, &QAction::triggered, this, [this, sub] {
            mdi_->setActiveSubWindow(sub);
            sub->showMaximized();
        });
    }
}

CChildFrame* CMainFrame::ActiveChild() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    // When no subwindow is active, the last one in creation order stands in so commands still
    // reach a scene; the result is null only with no windows, or when the widget is not a
    // CChildFrame.
    if (sub == nullptr && !mdi_->subWindowList().isEmpty()) sub = mdi_->subWindowList().last();
    return sub != nullptr ? qobject_cast<CChildFrame*>(sub->widget()) : nullptr;
}

QList<CChildFrame*> CMainFrame::Children() const {
    QList<CChildFrame*> children;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget())) children << child;
    return children;
}

void CMainFrame::ChildrenChanged() {
    // The bar makes its own menu (of the titles that do not fit) as it lays them out.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        if (menu->accessibleName().isEmpty()) menu->setAccessibleName(Text("Другие меню"));
    // The full menu shows while any subwindow exists, even when none of them is active.
    ShowSceneMenu(!mdi_->subWindowList().isEmpty());
    CChildFrame* child = ActiveChild();
    // The child's title is the scene's file name, which SceneShown set.
    setWindowTitle(child != nullptr ? "Q8Orvi - [" + child->windowTitle() + "]" : QString("Q8Orvi"));
}

QMdiSubWindow* CMainFrame::SubWindowShowing(const QString& path) const {
    // Canonical paths make a relative path or a symlink match the same file; a missing file gives
    // an empty canonical path, so it never matches.
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty()) return nullptr;
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget());
            child != nullptr &&
            QFileInfo(QString::fromStdString(child->Document().PathName())).canonicalFilePath() == wanted)
            return sub;
    return nullptr;
}

bool CMainFrame::OpenScene(const QString& path) {
    // A scene that is already open is only brought forward, and this still counts as success.
    if (QMdiSubWindow* open = SubWindowShowing(path)) {
        mdi_->setActiveSubWindow(open);
        return true;
    }
    // The scene is read in a frame out of sight that is no scene window yet
    // (the area would make it active), so a scene that fails to open leaves
    // the windows exactly as they were and no half-built window behind its message.
    const QSize area = mdi_->viewport()->size();
    // The unique_ptr owns the frame until the open succeeds, so any early return deletes it.
    auto child = std::make_unique<CChildFrame>(app_.Platform(), app_.Settings(), mdi_);
    // The frame sits two area sizes up and left, out of view but already at the size it will have,
    // so the canvas size that Open passes to the document matches the final window.
    child->setGeometry(QRect(QPoint(-2 * area.width(), -2 * area.height()), area));
    child->show();
    statusBar()->showMessage(Text("Загрузка %1").arg(QFileInfo(path).fileName()));
    progress_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only non-user events run here, so no click or key can reach the menus while the frame is
    // half made.
    QApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents);  // the child's context comes with its first show
    const bool opened = child->Open(path.toStdString(), app_.Values());
    // Cursor, bar and message are restored before the result is checked, so a failed open leaves
    // no busy state behind.
    QApplication::restoreOverrideCursor();
    progress_->hide();
    statusBar()->clearMessage();
    if (!opened) return false;
    // Ownership passes to the area here; with WA_DeleteOnClose, closing the subwindow deletes the
    // frame.
    CChildFrame* shown = child.release();
    QMdiSubWindow* sub = mdi_->addSubWindow(shown);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setAccessibleName(Text("Окно сцены"));
    sub->systemMenu()->setAccessibleName(Text("Меню окна сцены"));
    // Queued, so ChildrenChanged runs later from the event loop and not in the middle of the
    // subwindow's destruction.
    connect(
        sub, &QObject::destroyed, this, [this] { ChildrenChanged(); }, Qt::QueuedConnection);
    // In its place, where it stands when restored or behind another scene.
    sub->setGeometry(QRect(QPoint(0, 0), area));
    sub->setWindowTitle(shown->windowTitle());
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    shown->ViewWidget().setFocus();
    ChildrenChanged();
    return true;
}

// With no scene open this is false, so document commands stay disabled until a scene opens.
bool CMainFrame::DocumentCommandEnabled(int id) const {
    CChildFrame* child = ActiveChild();
    return child != nullptr && child->DocumentCommandEnabled(id);
}

void CMainFrame::RouteDocumentCommand(int id) {
    // With no scene open the command is dropped without a word.
    if (CChildFrame* child = ActiveChild()) child->DocumentCommand(id);
}

void CMainFrame::RunViewCommand(int id) {
    if (CChildFrame* child = ActiveChild()) child->ViewWidget().RunCommand(id);
}

void CMainFrame::ShowDriverReport() {
    CChildFrame* child = ActiveChild();
    if (child == nullptr) return;
    const std::string report = child->View().DriverReport();
    // An empty report shows no message box.
    if (!report.empty()) app_.Platform().ShowMessage(report, MessageButtons::Ok, MessageKind::Information);
}

void CMainFrame::PanelCommand(int id) {
    CChildFrame* child = ActiveChild();
    if (child == nullptr) return;
    CTabViewWidget& panel = child->SidePanel();
    // The fill-panel command goes to the panel's own toggle; every other id shows or hides the
    // whole side panel.
    if (id == kCmdFillPanel)
        panel.ToggleFillPanel();
    else
        panel.setHidden(!panel.isHidden());
    // The menu states are recomputed at once, so they follow the panel's new state.
    UpdateCommandStates();
}

void CMainFrame::EditAnyLibrary() {
    const auto path = AskLibraryFile(app_.Platform(), app_.Values(), "Редактировать библиотеку материалов");
    // An empty result, for example from a cancelled dialog, ends the command here.
    if (!path) return;
    // A library that does not load has had its message from the library itself.
    static_cast<void>(RunLibraryDialog(this, app_.Platform(), *path));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The drag is accepted only when at least one URL is an openable local scene and the source
    // offers copying; otherwise it is left unaccepted.
    if (!std::any_of(urls.begin(), urls.end(), IsSceneFile) || !(event->possibleActions() & Qt::CopyAction))
        return;
    // A copy, never a move: a file manager that honours a move would delete the user's file.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    if (!(event->possibleActions() & Qt::CopyAction)) return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Each scene URL opens through the application, in the order dropped, so each one also joins
    // the recent list; other URLs in the same drop are skipped.
    for (const QUrl& url : event->mimeData()->urls())
        if (IsSceneFile(url)) app_.OpenDocumentFile(url.toLocalFile());
}

}  // namespace q8
