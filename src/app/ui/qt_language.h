#pragma once
// Qt's own dialogs (files, printing, colours, standard buttons) in the menu language,
// through Qt's translations (Debian's qt6-translations-l10n).
#include <QTranslator>
#include <memory>

namespace vrk1 {

// Makes the menu language the default locale (dates in Qt's dialogs), loads Qt's
// translation for it and installs it in the application; nothing for a language Qt has no
// translation of (Swedish, Romanian) or an unknown number, so Qt's English texts show. The
// translation stays installed while the result lives.
std::unique_ptr<QTranslator> InstallQtTranslation(int language);

}  // namespace vrk1
