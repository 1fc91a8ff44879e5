// SPDX-License-Identifier: MIT
#pragma once

namespace q8 {

// Windows virtual-key codes and mouse flags, which the navigation logic keeps;
// the host translates its own events into them.
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_PRIOR = 0x21;  // Page Up
inline constexpr int VK_NEXT = 0x22;   // Page Down
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;

inline constexpr int MK_LBUTTON = 0x1;
inline constexpr int MK_SHIFT = 0x4;
inline constexpr int MK_CONTROL = 0x8;

// Commands of the context menus and the view.
enum ViewCommand : int {
    kCmdWalkForward = 32771,    // "Вперед/назад"
    kCmdHeadTurn = 32772,       // "Поворот головы"
    kCmdParallelShift = 32773,  // "Параллельный сдвиг"
    kCmdRememberView = 32777,   // "Запомнить вектор"
    kCmdGoToView = 32778,       // "Перейти к..."
    kCmdMoveForward = 32779,    // "Вперед - назад"
    kCmdTurnPart = 32780,       // "Поворот детали"
    kCmdCameraSector = 32802,   // "Сектор камеры..."
    kCmdExtensions = 32804,     // "Наличие расширителей"
    kCmdFrame = 32815,          // "Рамка"
    kCmdInitialView = 32816,    // "Исходный вид"
    kCmdShowAll = 32821,
    kCmdPhoto = 32834,            // "Фото..."
    kCmdCopyToFile = 32789,       // "Копировать в файл"
    kCmdCopyToClipboard = 57634,  // "Копировать в буфер"
};

}  // namespace q8
