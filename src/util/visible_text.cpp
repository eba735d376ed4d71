#include "util/visible_text.h"

namespace vrk1 {

bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (IsControlCharacter(c)) return true;
  }
  return false;
}

std::string VisibleText(std::string_view text) {
  std::string visible(text);
  for (char& c : visible) {
    if (IsControlCharacter(c)) c = kControlSubstitute;
  }
  return visible;
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal number as a sheet holds it: a sign, digits with one "." or ",", an exponent.
bool IsSheetNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool digits = false;
  bool mark = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      digits = true;
    } else if ((text[at] == '.' || text[at] == ',') && !mark) {
      mark = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponent = at;
    while (at < text.size() && IsDigit(text[at])) ++at;
    if (at == exponent) return false;
  }
  return at == text.size();
}

// Whether a spreadsheet would take the cell for a formula.
bool StartsAFormula(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || text.size() - first < 2) return false;
  const char lead = text[first];
  if (lead != '=' && lead != '+' && lead != '-' && lead != '@') return false;
  const size_t last = text.find_last_not_of(' ');
  return !IsSheetNumber(text.substr(first, last - first + 1));
}

}  // namespace

std::string SheetCell(std::string_view text) {
  std::string cell = VisibleText(text);
  if (StartsAFormula(cell)) cell.insert(0, 1, '\'');
  return cell;
}

std::string SheetLine(std::string_view line) {
  std::string sheet;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    sheet += SheetCell(line.substr(start, tab - start));
    if (tab == std::string_view::npos) break;
    sheet += '\t';
    start = tab + 1;
  }
  return sheet;
}

}  // namespace vrk1
