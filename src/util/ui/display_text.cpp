#include "util/ui/display_text.h"

#include "util/code_pages.h"

namespace vrk1 {

QString DisplayToQString(std::string_view display) {
  return QString::fromStdString(Cp1252ToUtf8(display));
}

std::string QStringToDisplay(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

QString OemToQString(std::string_view oem) {
  return QString::fromStdString(Cp850ToUtf8(oem));
}

std::string QStringToOem(const QString& text) {
  return Utf8ToCp850(text.toStdString());
}

}  // namespace vrk1
