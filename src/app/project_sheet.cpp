#include "app/project_sheet.h"

#include <vector>

#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr char kQuote = '"';

using Rows = std::vector<std::vector<std::string>>;

// Whether the text holds a byte above 127 and is well-formed UTF-8 throughout.
bool IsUtf8Text(std::string_view text) {
  bool wide = false;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t least = 0;
    if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4, least = 0x10000;
    } else if (byte >= 0xE0) {
      length = 3, least = 0x800;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2, least = 0x80;
    } else if (byte >= 0x80) {
      return false;
    }
    if (length == 1) {
      ++i;
      continue;
    }
    if (i + length > text.size()) return false;
    char32_t code = byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    wide = true;
    i += length;
  }
  return wide;
}

// The rows and cells of a delimited text; separator 0 makes every row one cell. A cell
// that begins with a quote runs to the closing quote ("" stands for one), line breaks
// included; rows end at CR LF, LF or CR.
Rows SplitRows(std::string_view text, char separator) {
  Rows rows;
  std::vector<std::string> row;
  std::string cell;
  bool started = false;  // has the cell got a character or an opening quote?
  bool quoted = false;   // inside a quoted cell
  auto endCell = [&] {
    row.push_back(std::move(cell));
    cell.clear();
    started = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool nextIsQuote = i + 1 < text.size() && text[i + 1] == kQuote;
    if (quoted) {
      if (c != kQuote) {
        cell += c;
      } else if (nextIsQuote) {
        cell += kQuote;
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == kQuote && !started) {
      quoted = started = true;
    } else if (separator != 0 && c == separator) {
      endCell();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endCell();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      cell += c;
      started = true;
    }
  }
  if (started || !row.empty()) {
    endCell();
    rows.push_back(std::move(row));
  }
  return rows;
}

// The separator that stands outside quotes on every row: a spreadsheet writes every row
// of a sheet with several columns out to the last column, empty rows included.
char FieldSeparator(std::string_view text) {
  for (const char candidate : {'\t', ';', ','}) {
    const Rows rows = SplitRows(text, candidate);
    bool everyRow = !rows.empty();
    for (const auto& row : rows) everyRow = everyRow && row.size() > 1;
    if (everyRow) return candidate;
  }
  return 0;
}

}  // namespace

std::string SheetCopyOfProject(std::string_view oemProject) {
  std::string sheet;
  for (const std::string& line : SplitLines(oemProject)) {
    const std::string ansi = OemToAnsi(line);
    if (ansi.find_first_of("\t\r\";,") == std::string::npos) {
      sheet += ansi;
    } else {
      sheet += kQuote;
      for (const char c : ansi) {
        if (c == kQuote) sheet += kQuote;
        sheet += c;
      }
      sheet += kQuote;
    }
    sheet += "\r\n";
  }
  return sheet;
}

std::string ProjectTextFromSheet(std::string_view sheet) {
  const bool marked = sheet.substr(0, kUtf8Mark.size()) == kUtf8Mark;
  if (marked) sheet.remove_prefix(kUtf8Mark.size());
  const bool utf8 = marked || IsUtf8Text(sheet);
  std::string text;
  for (const auto& row : SplitRows(sheet, FieldSeparator(sheet))) {
    std::string line = utf8 ? Utf8ToCp850(row.front()) : AnsiToOem(row.front());
    // A project line never breaks; a break inside a cell (or one a malformed UTF-8
    // sequence decodes to) must not shift the lines after it.
    for (char& c : line) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    text += line + "\r\n";
  }
  return text;
}

}  // namespace vrk1
