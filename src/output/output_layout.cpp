/*
 * Builds the fixed-width text of reports: rule and box strings per character mode, lines with
 * texts inserted at 1-based columns and cut to kLayoutWidth, and long remarks split near a blank.
 * The two Windows conversions both hand the bytes to OemToDisplay with the number settings.
 */
#include "output/output_layout.h"

#include "util/text_conversion.h"

namespace vrk1 {

namespace {

// Code page 850 box-drawing bytes.
constexpr char kLightHorizontal = static_cast<char>(196);
constexpr char kDoubleHorizontal = static_cast<char>(205);
constexpr char kDoubleTopLeft = static_cast<char>(201);
constexpr char kDoubleTopRight = static_cast<char>(187);
constexpr char kDoubleMiddleLeft = static_cast<char>(204);
constexpr char kDoubleMiddleRight = static_cast<char>(185);
constexpr char kDoubleBottomLeft = static_cast<char>(200);
constexpr char kDoubleBottomRight = static_cast<char>(188);
constexpr char kDoubleVertical = static_cast<char>(186);

std::string Framed(char left, char fill, char right) {
  return left + std::string(kRuleWidth - 2, fill) + right;
}

constexpr size_t kPieceLimit = 64;   // longer rests are cut
constexpr size_t kBlankSearch = 63;  // the last position a cut may follow

}  // namespace

FrameCharacters FrameFor(int mode) {
  const std::string dropped(kDroppedLine);
  switch (mode) {
    case kModeStars: {
      const std::string stars(kRuleWidth, '*');
      return {std::string(kRuleWidth, '-'), std::string(kRuleWidth, '='), stars, stars, stars, '*'};
    }
    case kModeBlanks: {
      const std::string blanks(kRuleWidth, ' ');
      return {blanks, blanks, blanks, blanks, blanks, ' '};
    }
    case kModeCompact:
      return {dropped, dropped, dropped, dropped, dropped, ' '};
    default:
      return {std::string(kRuleWidth, kLightHorizontal),
              std::string(kRuleWidth, kDoubleHorizontal),
              Framed(kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight),
              Framed(kDoubleMiddleLeft, kDoubleHorizontal, kDoubleMiddleRight),
              Framed(kDoubleBottomLeft, kDoubleHorizontal, kDoubleBottomRight),
              kDoubleVertical};
  }
}

// Columns 0 and 1 both insert at the start, and a column past the end appends, so the line never
// gets padding blanks.
void InsertAt(std::string& line, std::string_view text, int column) {
  const size_t at = column < 1 ? 0 : static_cast<size_t>(column - 1);
  line.insert(std::min(at, line.size()), text);
  if (line.size() > static_cast<size_t>(kLayoutWidth)) line.resize(kLayoutWidth);
}

// Each text is first moved by the shift so far and then pushed further when it would touch the
// previous text. With 10 blanks, {"Name12345", 1} then {"X", 5}: the first ends at column 9, so X
// lands at column 10, and shift becomes 5 for every later text.
std::string ColumnsLine(int blanks, std::initializer_list<ColumnText> texts) {
  std::string line(static_cast<size_t>(blanks), ' ');
  int shift = 0;    // columns the texts so far pushed the rest right
  int lastEnd = 0;  // last column the previous text occupies
  for (const ColumnText& text : texts) {
    int at = text.column + shift;
    if (at <= lastEnd) {
      shift += lastEnd + 1 - at;
      at = lastEnd + 1;
    }
    line.insert(std::min(static_cast<size_t>(at - 1), line.size()), text.text);
    lastEnd = at - 1 + static_cast<int>(text.text.size());
  }
  if (line.size() > static_cast<size_t>(kLayoutWidth)) line.resize(kLayoutWidth);
  return line;
}

// A piece keeps its trailing blank. For 100 characters with blanks at positions 40 and 70, only
// the first 63 are searched, giving a 41-character piece and then the 59 that remain; with no
// blank in those 63, the piece is exactly 64 characters.
std::vector<std::string> CutIntoPieces(std::string_view text) {
  std::vector<std::string> pieces;
  while (!text.empty()) {
    size_t length = text.size();
    if (text.size() > kPieceLimit) {
      const size_t blank = text.substr(0, kBlankSearch).rfind(' ');
      length = blank == std::string_view::npos ? kPieceLimit : blank + 1;
    }
    pieces.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return pieces;
}

std::string LineForWindows(const NumberSettings& numbers, std::string_view oem) {
  return OemToDisplay(numbers, oem);
}

// Every conversion of a line goes byte by byte and leaves the line ends as they are, so
// the whole report converts at once.
std::string ReportForWindows(const NumberSettings& numbers, std::string_view oem) {
  return OemToDisplay(numbers, oem);
}

}  // namespace vrk1
