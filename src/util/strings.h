#pragma once
// Helpers for the program's OEM byte texts. Positions are 1-based where a result is a
// position, as the callers count them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/number_settings.h"

namespace vrk1 {

// Only the ASCII letters change; OEM umlauts keep their case (util/platform/oem_letters.h has
// the code page 850 case).
std::string Upper(std::string_view text);
char Upper(char c);
std::string Lower(std::string_view text);

std::string RemoveBlanks(std::string_view text);
// Without leading and trailing blanks, for texts of any length.
std::string Trim(std::string_view text);
// The same as views into text: the front only, the end only, both ends (inline: number
// parsing trims every field it reads).
inline std::string_view TrimLeftView(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}
inline std::string_view TrimRightView(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);  // npos + 1 == 0
}
inline std::string_view TrimView(std::string_view text) {
  return TrimRightView(TrimLeftView(text));
}
// Cut to `width` characters or filled with blanks on the right.
std::string PadRight(std::string_view text, int width);
// Trimmed, then cut to its first `width` characters or filled with blanks on the left.
std::string PadLeft(std::string_view text, int width);
// The first or last n characters (all of a shorter text, none for n <= 0).
std::string LeftStr(std::string_view text, int n);
std::string RightStr(std::string_view text, int n);
// Position of the last occurrence of sub in text, 0 when none (and for an empty sub).
int LastPos(std::string_view sub, std::string_view text);

std::string DotToComma(std::string_view text);
std::string CommaToDot(std::string_view text);
// A number text with the spreadsheet's decimal mark (SpreadsheetDecimal 1 ".", else ",").
std::string SpreadsheetNumber(const NumberSettings& s, std::string_view text);

// The text with "&", "<", ">" and '"' written as HTML character references.
std::string HtmlEscaped(std::string_view text);

// The lines of a wrapped text. Holds at most kMaxLines lines of at most kLineLength
// characters; a text that needs more lines keeps its first kMaxLines and sets truncated.
struct WrappedLines {
  static constexpr int kLineLength = 64;
  static constexpr int kMaxLines = 64;

  std::array<std::string, kMaxLines> lines;
  int count = 0;           // lines in use
  int longest = 0;         // length of the longest line
  bool truncated = false;  // text left over after the last line
};

// Cuts the text into lines of at most `width` characters (held within 1..64), each after
// the last breakChar at or before the width, or at the width when there is none.
WrappedLines WrapText(std::string_view text, int width, char breakChar);

// Whether any command-line parameter (without the program name) equals the switch,
// compared after Upper on both.
bool HasSwitch(std::span<const std::string> args, std::string_view commandSwitch);

// The lines of a text file, ended by LF or CR LF (the CR is dropped); at most maxLines.
std::vector<std::string> SplitLines(std::string_view text, size_t maxLines = SIZE_MAX);

}  // namespace vrk1
