#pragma once
// The edge between the program's display texts (Windows-1252 bytes) and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace vrk1 {

QString DisplayToQString(std::string_view display);
std::string QStringToDisplay(const QString& text);

// OEM (code page 850) text straight to a QString, for captions kept in the OEM set.
QString OemToQString(std::string_view oem);

}  // namespace vrk1
