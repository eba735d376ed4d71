#pragma once
// The character layout of reports: the rules and box lines of the four character modes,
// lines built by inserting texts at fixed columns, the cutting of long remarks, and the
// conversion of report lines into the Windows code page.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "util/number_settings.h"

namespace vrk1 {

// A line that every line-writing operation drops: the "nothing" of the compact mode.
inline constexpr std::string_view kDroppedLine = "$!$";

// Width of the lines the layout builds, and of rules and box lines.
inline constexpr int kLayoutWidth = 72;
inline constexpr int kRuleWidth = 70;

// Character modes ("Mode für Textausdruck"): 1 "*", 2 box-drawing bytes, 3 blanks,
// 4 compact (no rules, merged pages).
inline constexpr int kModeStars = 1;
inline constexpr int kModeBoxDrawing = 2;
inline constexpr int kModeBlanks = 3;
inline constexpr int kModeCompact = 4;

struct FrameCharacters {
  std::string singleRule;
  std::string doubleRule;
  std::string boxTop;
  std::string boxMiddle;
  std::string boxBottom;
  char side = ' ';
};

// The rules and box lines of a character mode; a mode outside 1..4 counts as 2.
FrameCharacters FrameFor(int mode);

// Inserts text into line at the 1-based column (appending when the column lies beyond the
// end), shifting the rest right, and cuts the line to kLayoutWidth characters.
void InsertAt(std::string& line, std::string_view text, int column);

// A table row: the texts inserted at their columns into a line of `blanks` blanks, each
// pushed right (with all that follows) when the text before it reaches its column, so a
// long name moves the other columns instead of being split; cut to kLayoutWidth.
struct ColumnText {
  std::string_view text;
  int column;
};
std::string ColumnsLine(int blanks, std::initializer_list<ColumnText> texts);

// The pieces of a long remark: while more than 64 characters remain, a piece ends with
// the last blank at or before position 63, or is the first 64 characters without one.
std::vector<std::string> CutIntoPieces(std::string_view text);

// An OEM line in the Windows code page (spelled out first with SpecialChars 1). Lines of
// any length are converted.
std::string LineForWindows(const NumberSettings& numbers, std::string_view oem);

// A whole report file (lines ended by CR LF) in the Windows code page.
std::string ReportForWindows(const NumberSettings& numbers, std::string_view oem);

}  // namespace vrk1
