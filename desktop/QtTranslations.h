#pragma once

namespace q8 {

// Gives Qt's own texts (file dialogs, standard buttons, the colour dialog,
// the window menus) in Russian, as the rest of the program speaks, from Qt's
// installed translations. Once per application; false when they are not
// installed, and Qt then speaks English.
bool InstallQtTranslations();

}  // namespace q8
