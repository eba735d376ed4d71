#pragma once
// Qt's own dialogs (files, printing, colours, standard buttons) in the menu language,
// through Qt's translations (Debian's qt6-translations-l10n).
#include <QTranslator>
#include <memory>

namespace vrk1 {

// Loads Qt's translation for a menu language and installs it in the application; nothing
// for a language Qt has no translation of (Swedish, Romanian) or an unknown number, so
// Qt's English texts show. The translation stays installed while the result lives.
std::unique_ptr<QTranslator> InstallQtTranslation(int language);

}  // namespace vrk1
