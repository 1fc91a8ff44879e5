// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <functional>

#include "Texts.h"

class QAbstractButton;
class QToolButton;
class QWidget;

namespace q8 {

// An icon of the project's set, by its file name without ".svg".
QIcon ProjectIcon(const char* name);

// An icon button whose tooltip is also its accessible name.
QToolButton* MakeIconButton(QWidget* parent, const char* icon, const QString& tooltip);
// Gives a button with text the text as accessible name.
void NameAfterText(QAbstractButton* button);

// Puts a dialog at the pointer, moved back so that it stays on the screen.
void PlaceAtCursor(QWidget* dialog);

// F1 in `widget` and its children asks the host's help handler for `topic`,
// or calls `ask`; it goes before the program's own F1.
void InstallHelpKey(QWidget* widget, const char* topic);
void InstallHelpKey(QWidget* widget, std::function<void()> ask);

// Windows colour values (red in the low byte) and Qt colours.
QColor FromColourValue(int32_t colour);
int32_t ToColourValue(const QColor& colour);

}  // namespace q8
