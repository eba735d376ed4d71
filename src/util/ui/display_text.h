#pragma once
// The edge between the program's display texts (Windows-1252 bytes) and Qt's strings.
#include <QString>
#include <string>
#include <string_view>

namespace vrk1 {

QString DisplayToQString(std::string_view display);
std::string QStringToDisplay(const QString& text);

// OEM (code page 850) text straight to a QString and back, for captions kept in the OEM
// set and names Qt keeps for us (the window memory's file and the folders it stores).
// Characters code page 850 lacks come back as "?".
QString OemToQString(std::string_view oem);
std::string QStringToOem(const QString& text);

}  // namespace vrk1
