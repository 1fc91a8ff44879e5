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
#include "view/FillCommands.h"

namespace q8 {

namespace {

bool IsSceneFile(const QUrl& url) {
    return url.isLocalFile() && IsOpenableFile(url.toLocalFile().toStdString());
}

QString PlainText(QString text) {
    return text.remove('&').section('\t', 0, 0);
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
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { ChildrenChanged(); });
    ShowSceneMenu(false);
    resize(1024, 768);
}

CMainFrame::~CMainFrame() {
    // Closing the children activates others while this frame is half gone.
    disconnect(mdi_, nullptr, this, nullptr);
}

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const QString& text, const QString& status) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setStatusTip(status.section('\n', 0, 0));
    const QString tip = status.section('\n', 1, 1);
    action->setToolTip(tip.isEmpty() ? PlainText(text) : tip);
    actions_[id] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    QMenu* file = menuBar()->addMenu(Text("&Файл"));
    file->setAccessibleName(Text("Файл"));
    connect(AddCommand(file, kCmdOpen, Text("&Открыть...\tCtrl+O"), Text("Открыть сцену\nОткрыть")),
            &QAction::triggered, &app_, &CQ8OrviApp::OnFileOpen);
    QAction* close = AddCommand(file, kCmdClose, Text("&Закрыть"), Text("Закрыть сцену\nЗакрыть"));
    connect(close, &QAction::triggered, this, [this] {
        if (QMdiSubWindow* sub = mdi_->activeSubWindow()) sub->close();
    });
    QAction* saveAs = AddCommand(file, kCmdSaveCopyAs, Text("Сохранить &как..."),
                                 Text("Сохранить сцену с другим именем\nСохранить как"));
    QAction* sceneSeparator = file->addSeparator();
    QAction* writeEnv = AddCommand(file, kCmdWriteEnvironment, Text("Записать &среду сцены..."),
                                   Text("Восстановление среды сцены\nВосстановить среду"));
    QAction* readEnv = AddCommand(file, kCmdReadEnvironment, Text("Прочитать с&реду сцены..."));
    sceneOnly_ << close << saveAs << sceneSeparator << writeEnv << readEnv;
    file->addSeparator();
    for (int i = 0; i < kRecentFileCount; ++i) {
        recent_[i] = AddCommand(file, kCmdRecentFile + i, {}, Text("Открыть эту сцену"));
        connect(recent_[i], &QAction::triggered, this,
                [this, i] { app_.OpenDocumentFile(recent_[i]->property("path").toString()); });
    }
    recentSeparator_ = file->addSeparator();
    connect(AddCommand(file, kCmdExit, Text("Выход"), Text("Выход из приложения\nВыходt")),
            &QAction::triggered, this, &QWidget::close);

    editMenu_ = menuBar()->addMenu(Text("&Правка"));
    editMenu_->setAccessibleName(Text("Правка"));
    QAction* copy = AddCommand(editMenu_, kCmdCopyToClipboard, Text("Копировать в буфер"),
                               Text("Копировать изображение сцены в буфер обмена\nКопировать в буфер"));
    copy->setShortcut(QKeySequence::Copy);
    AddCommand(editMenu_, kCmdCopyToFile, Text("Копировать в файл..."),
               Text("Записать изображение сцены в файл PNG\nКопировать в файл"));
    for (QAction* a : editMenu_->actions())
        connect(a, &QAction::triggered, this, [this, a] { RunViewCommand(a->data().toInt()); });

    libraryMenu_ = menuBar()->addMenu(Text("&Библиотека"));
    libraryMenu_->setAccessibleName(Text("Библиотека"));
    QAction* attach = AddCommand(libraryMenu_, kCmdAttachLibrary, Text("&Присоединить материалы..."),
                                 Text("Присоединить к сцене библиотеку матариалов\nПрисоединить материалы"));
    QAction* editAttached =
        AddCommand(libraryMenu_, kCmdEditLibrary, Text("&Редактировать библиотеку..."),
                   Text("Редактировать текущую библиотеку материалов\nРедактировать библиотеку"));
    QAction* detach = AddCommand(libraryMenu_, kCmdDetachLibrary, Text("&Отключить"),
                                 Text("Отключить использование библиотеки матариалов\nОтключить"));
    sceneOnly_ << attach << editAttached << detach << libraryMenu_->addSeparator();
    AddCommand(libraryMenu_, kCmdEditAnyLibrary, Text("Редактировать &другую библиотеку..."),
               Text("Редактировать существующую библиотеку материалов\nРедактировать"));
    connect(actions_[kCmdEditAnyLibrary], &QAction::triggered, this, &CMainFrame::EditAnyLibrary);
    for (QAction* a : {attach, editAttached, detach, saveAs, writeEnv, readEnv})
        connect(a, &QAction::triggered, this, [this, a] { RouteDocumentCommand(a->data().toInt()); });

    cameraMenu_ = menuBar()->addMenu(Text("Камера"));
    cameraMenu_->setAccessibleName(Text("Камера"));
    AddCommand(cameraMenu_, kCmdFrame, Text("Рамка"));
    AddCommand(cameraMenu_, kCmdInitialView, Text("Исходный вид"));
    cameraMenu_->addSeparator();
    AddCommand(cameraMenu_, kCmdRememberView, Text("Запомнить вектор"),
               Text("Запоминание текущего положения камеры\nЗапомнить вектор"));
    AddCommand(cameraMenu_, kCmdGoToView, Text("Перейти к..."));
    AddCommand(cameraMenu_, kCmdCameraSector, Text("Сектор камеры..."),
               Text("Изменение параметров сектора обзора камеры\nСектор камеры"));
    cameraMenu_->addSeparator();
    AddCommand(cameraMenu_, kCmdPhoto, Text("Фото..."), Text("Фотореалистичное изображение сцены\nФото"))
        ->setShortcut(QKeySequence(Qt::Key_F9));
    for (QAction* a : cameraMenu_->actions())
        if (!a->isSeparator())
            connect(a, &QAction::triggered, this, [this, a] { RunViewCommand(a->data().toInt()); });
    const std::pair<int, const char*> cameraIcons[] = {{kCmdFrame, "zoom-in"},
                                                       {kCmdInitialView, "reset"},
                                                       {kCmdRememberView, "save"},
                                                       {kCmdGoToView, "open"}};
    for (const auto& [id, icon] : cameraIcons) actions_[id]->setIcon(ProjectIcon(icon));

    cameraMenu_->addSeparator();
    panelActions_ << AddCommand(cameraMenu_, kCmdFillPanel, Text("Панель заливки"),
                                Text("Скрыть-показать панель заливки\nПанель заливки"))
                  << AddCommand(cameraMenu_, kCmdSettingsPanel, Text("Панель настройки"),
                                Text("Скрыть-показать панель инструментов настройки\nПанель настройки"));
    for (QAction* a : panelActions_) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { PanelCommand(a->data().toInt()); });
    }

    windowMenu_ = menuBar()->addMenu(Text("&Окно"));
    windowMenu_->setAccessibleName(Text("Окно"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &CMainFrame::FillWindowMenu);

    QMenu* help = menuBar()->addMenu(Text("&Помощь"));
    help->setAccessibleName(Text("Помощь"));
    QAction* helpTopics = AddCommand(help, kCmdHelp, Text("&Справка"));
    helpTopics->setShortcut(QKeySequence::HelpContents);
    helpTopics->setShortcutContext(Qt::ApplicationShortcut);
    connect(helpTopics, &QAction::triggered, &app_, &CQ8OrviApp::OnHelp);
    QAction* extensions = AddCommand(help, kCmdExtensions, Text("Наличие расширителей"));
    connect(extensions, &QAction::triggered, this, [this] { RunViewCommand(kCmdExtensions); });
    sceneOnly_ << extensions;
    help->addSeparator();
    connect(AddCommand(help, kCmdAbout, Text("О Q8Orvi..."), Text("Кратко о приложении\nО приложении")),
            &QAction::triggered, &app_, &CQ8OrviApp::OnAppAbout);

    for (QMenu* menu : {file, editMenu_, libraryMenu_, cameraMenu_, help})
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
}

QAction* CMainFrame::Action(int command) const {
    const auto it = actions_.find(command);
    return it != actions_.end() ? it->second : nullptr;
}

void CMainFrame::ShowSceneMenu(bool shown) {
    sceneMenuShown_ = shown;
    for (QAction* a : sceneOnly_) a->setVisible(shown);
    for (QMenu* menu : {editMenu_, cameraMenu_, windowMenu_}) menu->menuAction()->setVisible(shown);
    actions_[kCmdAbout]->setText(shown ? Text("&О Q8Orvi...") : Text("О Q8Orvi..."));
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    CChildFrame* child = ActiveChild();
    constexpr int kDocumentCommands[] = {kCmdAttachLibrary, kCmdEditLibrary,      kCmdDetachLibrary,
                                         kCmdSaveCopyAs,    kCmdWriteEnvironment, kCmdReadEnvironment};
    for (const int id : kDocumentCommands) actions_[id]->setEnabled(DocumentCommandEnabled(id));
    for (QAction* a : cameraMenu_->actions())
        if (!a->isSeparator() && !panelActions_.contains(a))
            a->setEnabled(child != nullptr && child->ViewWidget().CommandEnabled(a->data().toInt()));
    for (QAction* a : editMenu_->actions())
        a->setEnabled(child != nullptr && child->ViewWidget().CommandEnabled(a->data().toInt()));
    actions_[kCmdExtensions]->setEnabled(child != nullptr &&
                                         child->ViewWidget().CommandEnabled(kCmdExtensions));
    for (QAction* a : panelActions_) a->setEnabled(child != nullptr);
    actions_[kCmdFillPanel]->setChecked(child != nullptr && child->SidePanel().FillPanelShown());
    actions_[kCmdSettingsPanel]->setChecked(child != nullptr && !child->SidePanel().isHidden());
}

void CMainFrame::UpdateRecentFiles(const QStringList& paths) {
    std::vector<std::string> files;
    for (const QString& path : paths) files.push_back(path.toStdString());
    QStringList labels;
    for (const std::string& label : RecentFileLabels(files, QDir::homePath().toStdString()))
        labels << QString::fromStdString(label);
    for (int i = 0; i < kRecentFileCount; ++i) {
        const bool used = i < paths.size();
        recent_[i]->setVisible(used);
        if (!used) continue;
        recent_[i]->setText(QString("&%1 %2").arg(i + 1).arg(labels[i]));
        recent_[i]->setToolTip(paths[i]);
        recent_[i]->setProperty("path", paths[i]);
    }
    recentSeparator_->setVisible(!paths.isEmpty());
}

void CMainFrame::FillWindowMenu() {
    windowMenu_->clear();
    // The area steps through its windows on these keys by itself.
    QAction* next =
        windowMenu_->addAction(Text("Следующая сцена\tCtrl+Tab"), mdi_, &QMdiArea::activateNextSubWindow);
    QAction* previous = windowMenu_->addAction(Text("Предыдущая сцена\tCtrl+Shift+Tab"), mdi_,
                                               &QMdiArea::activatePreviousSubWindow);
    const QList<QMdiSubWindow*> subs = mdi_->subWindowList();
    next->setEnabled(subs.size() > 1);
    previous->setEnabled(subs.size() > 1);
    windowMenu_->addSeparator();
    for (int i = 0; i < subs.size(); ++i) {
        QMdiSubWindow* sub = subs[i];
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(sub->windowTitle()));
        if (auto* child = qobject_cast<CChildFrame*>(sub->widget()))
            a->setToolTip(QString::fromStdString(child->Document().PathName()));
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] {
            mdi_->setActiveSubWindow(sub);
            sub->showMaximized();
        });
    }
}

CChildFrame* CMainFrame::ActiveChild() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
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
    ShowSceneMenu(!mdi_->subWindowList().isEmpty());
    CChildFrame* child = ActiveChild();
    setWindowTitle(child != nullptr ? "Q8Orvi - [" + child->windowTitle() + "]" : QString("Q8Orvi"));
}

QMdiSubWindow* CMainFrame::SubWindowShowing(const QString& path) const {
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
    if (QMdiSubWindow* open = SubWindowShowing(path)) {
        mdi_->setActiveSubWindow(open);
        return true;
    }
    // The scene is read in a frame out of sight that is no scene window yet
    // (the area would make it active), so a scene that fails to open leaves
    // the windows exactly as they were and no half-built window behind its message.
    const QSize area = mdi_->viewport()->size();
    auto child = std::make_unique<CChildFrame>(app_.Platform(), app_.Settings(), mdi_);
    child->setGeometry(QRect(QPoint(-2 * area.width(), -2 * area.height()), area));
    child->show();
    statusBar()->showMessage(Text("Загрузка %1").arg(QFileInfo(path).fileName()));
    progress_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents);  // the child's context comes with its first show
    const bool opened = child->Open(path.toStdString(), app_.Values());
    QApplication::restoreOverrideCursor();
    progress_->hide();
    statusBar()->clearMessage();
    if (!opened) return false;
    CChildFrame* shown = child.release();
    QMdiSubWindow* sub = mdi_->addSubWindow(shown);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setAccessibleName(Text("Окно сцены"));
    sub->systemMenu()->setAccessibleName(Text("Меню окна сцены"));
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

bool CMainFrame::DocumentCommandEnabled(int id) const {
    CChildFrame* child = ActiveChild();
    return child != nullptr && child->DocumentCommandEnabled(id);
}

void CMainFrame::RouteDocumentCommand(int id) {
    if (CChildFrame* child = ActiveChild()) child->DocumentCommand(id);
}

void CMainFrame::RunViewCommand(int id) {
    if (CChildFrame* child = ActiveChild()) child->ViewWidget().RunCommand(id);
}

void CMainFrame::PanelCommand(int id) {
    CChildFrame* child = ActiveChild();
    if (child == nullptr) return;
    CTabViewWidget& panel = child->SidePanel();
    if (id == kCmdFillPanel)
        panel.ToggleFillPanel();
    else
        panel.setHidden(!panel.isHidden());
    UpdateCommandStates();
}

void CMainFrame::EditAnyLibrary() {
    const auto path = AskLibraryFile(app_.Platform(), app_.Values(), "Редактировать библиотеку материалов");
    if (!path) return;
    // A library that does not load has had its message from the library itself.
    static_cast<void>(RunLibraryDialog(this, app_.Platform(), *path));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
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
    for (const QUrl& url : event->mimeData()->urls())
        if (IsSceneFile(url)) app_.OpenDocumentFile(url.toLocalFile());
}

}  // namespace q8
