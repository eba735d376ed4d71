#pragma once
// Conversion between the program's OEM texts (code page 850) and display texts
// (Windows-1252), and the ASCII transcriptions used for displays and CAD files
// that cannot show special characters.
#include <string>
#include <string_view>

#include "util/number_settings.h"

namespace vrk1 {

// Spelled-out transcription of umlauts and symbols: 129 "ue", 248 "deg", ...
std::string FoldToAscii(std::string_view oem);

// The display table for spelled-out special characters: box drawing to "|", "-", "+";
// letters and "|" keep their meaning.
std::string OemTableToDisplay(std::string_view oem);

// OEM -> display text by SpecialChars; texts of any length are converted.
std::string OemToDisplay(const NumberSettings& settings, std::string_view oem);
std::string DisplayToOem(std::string_view display);

// A text for a CAD file by CadTextType: 1 unchanged, 2 OemToDisplay, 3 FoldToAscii;
// control characters shown as kControlSubstitute (VisibleText).
std::string CadText(const NumberSettings& settings, std::string_view oem);

}  // namespace vrk1
