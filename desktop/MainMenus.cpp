// SPDX-License-Identifier: MIT
// The main window's menus, built from one table of their commands.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "CChildFrame.h"
#include "CMainFrame.h"
#include "CQ8OrviApp.h"
#include "CQ8OrviViewWidget.h"
#include "CTabViewWidget.h"
#include "DialogCommon.h"
#include "app/CQ8OrviDoc.h"
#include "navigation/InputCodes.h"
#include "view/FillCommands.h"

namespace q8 {

namespace {

// The id of a separator row; commands have positive ids.
constexpr int kSeparator = 0;

// Flags are single bits, so one item can combine several of them. ShowSceneMenu shows or hides the
// kSceneOnly items.
enum MenuItemFlag : unsigned {
    kSceneOnly = 1,    // shown only while a scene is open
    kAppShortcut = 2,  // the shortcut works in every window of the program
    // The recent files (kRecentFileCount commands from the id), or the separator after them.
    kRecentFiles = 4,
};

// "&Открыть...\tCtrl+O" becomes "Открыть...": the ampersands are removed and everything from the
// tab onwards is dropped.
QString PlainText(QString text) {
    return text.remove('&').section('\t', 0, 0);
}

}  // namespace

// One command of a menu, or a separator.
struct CMainFrame::MenuItem {
    // A row that sets only flags, such as {.flags = kSceneOnly}, keeps this id and is therefore
    // built as a separator.
    int id = kSeparator;
    const char* text = nullptr;    // the menu text
    // AddCommand splits this string at the newline into the status tip and the tooltip.
    const char* status = nullptr;  // "status line\ntooltip"; without a tooltip the plain menu text is one
    // The handler receives the action's id, so one function can serve many rows, and each
    // recent-file entry gets its own id.
    void (*run)(CMainFrame& frame, int id) = nullptr;
    bool (*enabled)(const CMainFrame& frame, int id) = nullptr;  // null: always enabled
    bool (*checked)(const CMainFrame& frame, int id) = nullptr;  // null: not checkable
    // These are MenuItemFlag bits.
    unsigned flags = 0;
    const char* icon = nullptr;
    // When both shortcut fields are set, the plain key wins, because AddCommand applies it second.
    QKeySequence::StandardKey standardShortcut = QKeySequence::UnknownKey;
    int shortcut = 0;
};

// A menu of the bar: its title, accessible name, commands and what it does before it shows.
struct CMainFrame::MenuSpec {
    // The title carries the menu's mnemonic ampersand, and the name is the same word without it.
    const char* title;
    const char* name;
    // When set, the menu's own entry in the bar is hidden along with the kSceneOnly items.
    bool sceneOnly;
    // Runs on every opening of the menu, so enabled and checked states are computed only when the
    // menu is shown.
    void (CMainFrame::*aboutToShow)();
    // Points to a member of the frame, such as windowMenu_, which BuildMenus fills with the
    // created menu.
    QMenu* CMainFrame::*member;  // where the frame keeps it, when it fills it itself
    std::vector<MenuItem> items;
};

// The table is built once, on the first call. BuildMenus and UpdateCommandStates both walk the
// same table. The lambdas capture nothing, so they convert to the plain function pointers that
// MenuItem holds.
const std::vector<CMainFrame::MenuSpec>& CMainFrame::Menus() {
    constexpr auto document = [](CMainFrame& f, int id) { f.RouteDocumentCommand(id); };
    constexpr auto documentEnabled = [](const CMainFrame& f, int id) { return f.DocumentCommandEnabled(id); };
    constexpr auto view = [](CMainFrame& f, int id) { f.RunViewCommand(id); };
    constexpr auto viewEnabled = [](const CMainFrame& f, int id) {
        // View commands are disabled while no scene window is active.
        CChildFrame* child = f.ActiveChild();
        return child != nullptr && child->ViewWidget().CommandEnabled(id);
    };
    constexpr auto panel = [](CMainFrame& f, int id) { f.PanelCommand(id); };
    // Panel commands need only an active scene window, whatever the command id is.
    constexpr auto panelEnabled = [](const CMainFrame& f, int) { return f.ActiveChild() != nullptr; };
    constexpr auto panelShown = [](const CMainFrame& f, int id) {
        CChildFrame* child = f.ActiveChild();
        if (child == nullptr) return false;
        // The fill panel reports its own shown state. Any other id, which here is the settings
        // panel, is checked while the side panel is not hidden.
        return id == kCmdFillPanel ? child->SidePanel().FillPanelShown() : !child->SidePanel().isHidden();
    };
    // The order of the specs is the order of the menu bar, and the order of the items is the order
    // within each menu.
    static const std::vector<MenuSpec> menus{
        {"&Файл",
         "Файл",
         false,
         &CMainFrame::UpdateCommandStates,
         nullptr,
         {
             {.id = kCmdOpen,
              .text = "&Открыть...\tCtrl+O",
              .status = "Открыть сцену\nОткрыть",
              .run = [](CMainFrame& f, int) { f.app_.OnFileOpen(); }},
             {.id = kCmdClose,
              .text = "&Закрыть",
              .status = "Закрыть сцену\nЗакрыть",
              .run =
                  [](CMainFrame& f, int) {
                      // With no active subwindow, this does nothing.
                      if (QMdiSubWindow* sub = f.mdi_->activeSubWindow()) sub->close();
                  },
              .flags = kSceneOnly},
             {.id = kCmdSaveCopyAs,
              .text = "Сохранить &как...",
              .status = "Сохранить сцену с другим именем\nСохранить как",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {.flags = kSceneOnly},
             {.id = kCmdWriteEnvironment,
              .text = "Записать &среду сцены...",
              .status = "Восстановление среды сцены\nВосстановить среду",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {.id = kCmdReadEnvironment,
              .text = "Прочитать с&реду сцены...",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {},
             {.id = kCmdRecentFile,
              .status = "Открыть эту сцену",
              .run =
                  [](CMainFrame& f, int id) {
                      // Subtracting the first id gives the slot, so id 57618 reads recent_[2]. The
                      // path comes from that action's "path" property.
                      f.app_.OpenDocumentFile(f.recent_[id - kCmdRecentFile]->property("path").toString());
                  },
              .flags = kRecentFiles},
             {.flags = kRecentFiles},
             {.id = kCmdExit,
              .text = "Выход",
              .status = "Выход из приложения\nВыходt",
              .run = [](CMainFrame& f, int) { f.close(); }},
         }},
        {"&Правка",
         "Правка",
         true,
         &CMainFrame::UpdateCommandStates,
         nullptr,
         {
             {.id = kCmdCopyToClipboard,
              .text = "Копировать в буфер",
              .status = "Копировать изображение сцены в буфер обмена\nКопировать в буфер",
              .run = view,
              .enabled = viewEnabled,
              .standardShortcut = QKeySequence::Copy},
             {.id = kCmdCopyToFile,
              .text = "Копировать в файл...",
              .status = "Записать изображение сцены в файл PNG\nКопировать в файл",
              .run = view,
              .enabled = viewEnabled},
         }},
        {"&Библиотека",
         "Библиотека",
         false,
         &CMainFrame::UpdateCommandStates,
         nullptr,
         {
             {.id = kCmdAttachLibrary,
              .text = "&Присоединить материалы...",
              .status = "Присоединить к сцене библиотеку матариалов\nПрисоединить материалы",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {.id = kCmdEditLibrary,
              .text = "&Редактировать библиотеку...",
              .status = "Редактировать текущую библиотеку материалов\nРедактировать библиотеку",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {.id = kCmdDetachLibrary,
              .text = "&Отключить",
              .status = "Отключить использование библиотеки матариалов\nОтключить",
              .run = document,
              .enabled = documentEnabled,
              .flags = kSceneOnly},
             {.flags = kSceneOnly},
             {.id = kCmdEditAnyLibrary,
              .text = "Редактировать &другую библиотеку...",
              .status = "Редактировать существующую библиотеку материалов\nРедактировать",
              .run = [](CMainFrame& f, int) { f.EditAnyLibrary(); }},
         }},
        {"Камера",
         "Камера",
         true,
         &CMainFrame::UpdateCommandStates,
         nullptr,
         {
             {.id = kCmdFrame, .text = "Рамка", .run = view, .enabled = viewEnabled, .icon = "zoom-in"},
             {.id = kCmdInitialView,
              .text = "Исходный вид",
              .run = view,
              .enabled = viewEnabled,
              .icon = "reset"},
             {},
             {.id = kCmdRememberView,
              .text = "Запомнить вектор",
              .status = "Запоминание текущего положения камеры\nЗапомнить вектор",
              .run = view,
              .enabled = viewEnabled,
              .icon = "save"},
             {.id = kCmdGoToView,
              .text = "Перейти к...",
              .run = view,
              .enabled = viewEnabled,
              .icon = "open"},
             {.id = kCmdCameraSector,
              .text = "Сектор камеры...",
              .status = "Изменение параметров сектора обзора камеры\nСектор камеры",
              .run = view,
              .enabled = viewEnabled},
             {},
             {.id = kCmdPhoto,
              .text = "Фото...",
              .status = "Фотореалистичное изображение сцены\nФото",
              .run = view,
              .enabled = viewEnabled,
              .shortcut = Qt::Key_F9},
             {},
             {.id = kCmdFillPanel,
              .text = "Панель заливки",
              .status = "Скрыть-показать панель заливки\nПанель заливки",
              .run = panel,
              .enabled = panelEnabled,
              .checked = panelShown},
             {.id = kCmdSettingsPanel,
              .text = "Панель настройки",
              .status = "Скрыть-показать панель инструментов настройки\nПанель настройки",
              .run = panel,
              .enabled = panelEnabled,
              .checked = panelShown},
         }},
        {"&Окно", "Окно", true, &CMainFrame::FillWindowMenu, &CMainFrame::windowMenu_, {}},
        {"&Помощь",
         "Помощь",
         false,
         &CMainFrame::UpdateCommandStates,
         nullptr,
         {
             {.id = kCmdHelp,
              .text = "&Справка",
              .run = [](CMainFrame& f, int) { f.app_.OnHelp(); },
              .flags = kAppShortcut,
              .standardShortcut = QKeySequence::HelpContents},
             {.id = kCmdExtensions,
              .text = "Наличие расширителей",
              .run = [](CMainFrame& f, int) { f.ShowDriverReport(); },
              .enabled = viewEnabled,
              .flags = kSceneOnly},
             {},
             {.id = kCmdAbout,
              .text = "О Q8Orvi...",
              .status = "Кратко о приложении\nО приложении",
              .run = [](CMainFrame& f, int) { f.app_.OnAppAbout(); }},
         }},
    };
    return menus;
}

// Each command's action is kept in actions_ under its id, where Action and UpdateCommandStates
// find it.
QAction* CMainFrame::AddCommand(QMenu* menu, const MenuItem& item, int id) {
    QAction* action = menu->addAction(item.text != nullptr ? Text(item.text) : QString());
    action->setData(id);
    const QString status = item.status != nullptr ? Text(item.status) : QString();
    // section gives the whole string when there is no newline and an empty second part. For
    // example, "Открыть сцену\nОткрыть" gives the status tip "Открыть сцену" and the tooltip
    // "Открыть". A row without a status, such as the frame command, gets an empty status tip and
    // the tooltip "Рамка".
    action->setStatusTip(status.section('\n', 0, 0));
    const QString tip = status.section('\n', 1, 1);
    action->setToolTip(tip.isEmpty() ? PlainText(action->text()) : tip);
    if (item.standardShortcut != QKeySequence::UnknownKey) action->setShortcut(item.standardShortcut);
    // Setting the plain key after the standard one replaces it.
    if (item.shortcut != 0) action->setShortcut(QKeySequence(item.shortcut));
    // Without this, the shortcut works only while the main window is active.
    if (item.flags & kAppShortcut) action->setShortcutContext(Qt::ApplicationShortcut);
    if (item.icon != nullptr) action->setIcon(ProjectIcon(item.icon));
    // Only rows with a checked function become checkable. UpdateCommandStates sets their state.
    action->setCheckable(item.checked != nullptr);
    // The handler pointer and id are captured by value, so the slot does not depend on the row
    // after the menus are built.
    connect(action, &QAction::triggered, this, [this, run = item.run, id] { run(*this, id); });
    actions_[id] = action;
    return action;
}

void CMainFrame::BuildMenus() {
    for (const MenuSpec& spec : Menus()) {
        QMenu* menu = menuBar()->addMenu(Text(spec.title));
        menu->setAccessibleName(Text(spec.name));
        // For example, the Window menu is stored in windowMenu_, so FillWindowMenu can refill it
        // each time it opens.
        if (spec.member != nullptr) this->*spec.member = menu;
        // Hiding the menu's own bar action hides the whole menu while no scene is open.
        if (spec.sceneOnly) sceneOnly_ << menu->menuAction();
        // The handler is connected per menu, so states are refreshed just before that menu opens.
        connect(menu, &QMenu::aboutToShow, this, spec.aboutToShow);
        for (const MenuItem& item : spec.items) {
            QList<QAction*> added;
            // A recent-files row expands into kRecentFileCount actions with consecutive ids, 57616
            // through 57619, kept in recent_ for OpenDocumentFile's lookup.
            if (item.id == kSeparator)
                added << menu->addSeparator();
            else if (item.flags & kRecentFiles)
                for (int i = 0; i < kRecentFileCount; ++i)
                    added << (recent_[i] = AddCommand(menu, item, item.id + i));
            else
                added << AddCommand(menu, item, item.id);
            // Only the separator row flagged kRecentFiles is remembered as recentSeparator_.
            if (item.id == kSeparator && (item.flags & kRecentFiles)) recentSeparator_ = added.front();
            // Every action a flagged row produced joins sceneOnly_, including each of the four
            // recent-file entries.
            if (item.flags & kSceneOnly) sceneOnly_ << added;
        }
    }
}

// This uses find instead of operator[], so an unknown command gives null and adds no empty entry.
QAction* CMainFrame::Action(int command) const {
    const auto it = actions_.find(command);
    return it != actions_.end() ? it->second : nullptr;
}

void CMainFrame::ShowSceneMenu(bool shown) {
    sceneMenuShown_ = shown;
    // The entries of whole menus and the single flagged commands are shown or hidden together.
    for (QAction* a : sceneOnly_) a->setVisible(shown);
    // The About text carries the mnemonic ampersand only while the scene menus are shown.
    actions_[kCmdAbout]->setText(shown ? Text("&О Q8Orvi...") : Text("О Q8Orvi..."));
    // States are refreshed after the visibility change, so newly shown commands reflect the active
    // scene window.
    UpdateCommandStates();
}

void CMainFrame::UpdateCommandStates() {
    for (const MenuSpec& spec : Menus())
        for (const MenuItem& item : spec.items) {
            // Only rows with an enabled or checked function are touched. Separators and
            // recent-file rows have neither, so every lookup here finds an action made by
            // BuildMenus, which must therefore run first.
            if (item.enabled != nullptr) actions_[item.id]->setEnabled(item.enabled(*this, item.id));
            if (item.checked != nullptr) actions_[item.id]->setChecked(item.checked(*this, item.id));
        }
}

}  // namespace q8
