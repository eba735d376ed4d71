#include "app/ui/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <array>

namespace vrk1 {
namespace {

// Locale names of the menu languages 1-9.
constexpr std::array<const char*, 9> kLocales = {"de",    "en", "fr", "it", "sv",
                                                 "pt_BR", "ro", "ko", "es"};

}  // namespace

std::unique_ptr<QTranslator> InstallQtTranslation(int language) {
  if (language < 1 || language > static_cast<int>(kLocales.size())) return nullptr;
  auto translator = std::make_unique<QTranslator>();
  const QLocale locale(QString::fromLatin1(kLocales[static_cast<size_t>(language - 1)]));
  // Dates and month names in Qt's dialogs (a file's "Änderungsdatum") follow the default
  // locale, which would otherwise come from the environment ("Dec" in a German dialog).
  QLocale::setDefault(locale);
  if (!translator->load(locale, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return nullptr;
  }
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace vrk1
