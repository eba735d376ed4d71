/*
 * Builds the change log report body as a list of lines for an output channel to write.
 * ChangeReportBody gives the author's date and name, then the replaces and replaced-by lines, each
 * after a blank line and only when set. A column heading and a double rule follow, and then for
 * each entry a column line, its description lines and a single rule. ChangeIndex gives the index
 * column as numbers or letters, depending on the style.
 */
#include "help/change_log_report.h"

#include "util/code_pages.h"

namespace vrk1 {
namespace {

constexpr int kNumberedIndexStyle = 1;

std::string Pad(std::string text, size_t width) {
  // This only pads, so a longer text is kept whole and shifts the later columns.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Index, date, editor and change text in the report's columns.
std::string Columns(const std::string& index, const std::string& date, const std::string& editor,
                    const std::string& text) {
  // Two spaces, index 6, five spaces, date 10, three, editor 6, three, text 20, so the date starts
  // at column 13.
  return "  " + Pad(index, 6) + "     " + Pad(date, 10) + "   " + Pad(editor, 6) + "   " +
         Pad(text, 20);
}

ChangeReportLine Text(std::string text) {
  return {ChangeReportLine::Kind::Text, std::move(text)};
}

}  // namespace

std::string ChangeIndex(int i, int indexStyle) {
  if (indexStyle == kNumberedIndexStyle) return std::to_string(i);
  // Any other style gives letters: i = 1 is 'a' and i = 3 is 'c'.
  return std::string(1, static_cast<char>('a' + (i - 1)));
}

std::vector<ChangeReportLine> ChangeReportBody(const ChangeLog& log, int indexStyle) {
  const DrawingInfo& drawing = log.Drawing();
  // Approval row 1 is taken as the author.
  const DrawingApproval& author = drawing.approvals[0];
  std::vector<ChangeReportLine> lines;
  lines.push_back(Text(""));
  lines.push_back(
      Text("Erstellungsdatum: " + author.date + "     " + "Erstellt von" + ": " + author.name));
  // An empty reference is left out together with its blank line.
  if (!drawing.replaces.empty()) {
    lines.push_back(Text(""));
    lines.push_back(
        Text(Oem("Ersatz für: ") + Pad(drawing.replaces, DrawingInfo::kReferenceLength)));
  }
  if (!drawing.replacedBy.empty()) {
    lines.push_back(Text(""));
    lines.push_back(
        Text("Ersetzt durch: " + Pad(drawing.replacedBy, DrawingInfo::kReferenceLength)));
  }
  lines.push_back(Text(""));
  lines.push_back(Text(Columns("Index", "Datum", "Bearb.", Oem("Änderung"))));
  lines.push_back({ChangeReportLine::Kind::DoubleRule, ""});
  for (int i = 1; i <= log.ChangeCount(); ++i) {
    const ChangeEntry& entry = log.Entry(i);
    lines.push_back(
        Text(Columns(ChangeIndex(i, indexStyle), entry.date, entry.editor, entry.text)));
    // A description typed over several lines keeps them, each led by the blank.
    size_t start = 0;
    // The description is split at LF and a trailing CR is dropped, so "a\r\nb" gives " a" and "
    // b". An empty description still gives one line holding a single blank, because find returns
    // npos and start becomes npos.
    do {
      const size_t end = entry.description.find('\n', start);
      std::string part = entry.description.substr(start, end - start);
      if (!part.empty() && part.back() == '\r') part.pop_back();
      lines.push_back(Text(" " + part));
      start = end == std::string::npos ? end : end + 1;
    } while (start != std::string::npos);
    // Each entry's block ends with a single rule.
    lines.push_back({ChangeReportLine::Kind::SingleRule, ""});
  }
  return lines;
}

}  // namespace vrk1
