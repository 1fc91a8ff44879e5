// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>

namespace q8 {

// True when the user's interface language is English: the first of LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG that is set and not empty starts with "en".
// Any other language, "C" included, leaves the program Russian.
bool InterfaceIsEnglish();

// The folders the program's translations are looked for in: "translations"
// beside the program in a build tree, "../share/q8orvi/translations" from
// the program's folder when installed.
QStringList TranslationFolders();

// Gives the program's texts in English when the user's language is English
// and the English catalogue is found. Otherwise the program speaks Russian,
// its own language, and Qt's own texts (file dialogs, standard buttons, the
// colour dialog, the window menus) come in Russian too from Qt's installed
// translations, when there are. Once per application; true when English.
bool InstallTranslations();

}  // namespace q8
