#pragma once
// Control characters (the C0 bytes: NUL, TAB, LF, CR, EOF 0x1A ..., and DEL) end lines,
// records and files in the formats the program writes. Every writer puts texts from the
// catalogue and the user through VisibleText; the catalogue's entry points refuse them.
#include <string>
#include <string_view>

namespace vrk1 {

inline constexpr char kControlSubstitute = '?';

inline bool IsControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool HasControlCharacter(std::string_view text);

// The text with every control character replaced by kControlSubstitute.
std::string VisibleText(std::string_view text);

// A text as one cell of a sheet a spreadsheet imports (the TXT targets): shown as
// VisibleText (a tab would start another cell), and a text that begins with "=", "+", "-"
// or "@" and is no number led by an apostrophe, as spreadsheet programs and OWASP advise
// against formula injection: Calc and Excel otherwise evaluate "=HYPERLINK(...)" from a
// project or catalogue text. Numbers ("-5", "+1,5", "2.5E-3") and a lone "-" (a missing
// value) stay as they are.
std::string SheetCell(std::string_view text);
// A line of sheet cells separated by tabs, each cell as SheetCell.
std::string SheetLine(std::string_view line);

}  // namespace vrk1
