#include "help/change_log_file.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "util/platform/path_names.h"

namespace vrk1 {
namespace {

// Layout: lines ended by CR LF (LF alone is read too), fields separated by TAB, in this
// order:
//   "VRK1 change log 1"                          header with the format version
//   "replaces" TAB text
//   "replacedBy" TAB text
//   "approval" TAB date TAB name                 exactly four, rows 1-4
//   "text" TAB x TAB y TAB h TAB phi TAB text    0..8, the positioned texts in order
//   "change" TAB text TAB date TAB editor TAB description   0..25, the entries in order
//   "end"                                        so that a cut file is never taken whole
// In texts, backslash, TAB, CR and LF are written as "\\", "\t", "\r" and "\n". Numbers
// are written in their shortest form that reads back exactly, with ".".
constexpr std::string_view kHeader = "VRK1 change log 1";
constexpr std::string_view kEnd = "end";
constexpr char kSeparator = '\t';
constexpr std::string_view kLineEnd = "\r\n";

std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

std::string Number(double x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

std::optional<double> ParseNumber(std::string_view text) {
  double x = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), x);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(x)) return std::nullopt;  // no position or height is infinite
  return x;
}

void AddLine(std::string& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out += kSeparator;
    out += field;
    first = false;
  }
  out += kLineEnd;
}

std::vector<std::string_view> Split(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find(kSeparator, start)) != std::string_view::npos;
       start = tab + 1) {
    fields.push_back(line.substr(start, tab - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// Reads the lines one after the other; a line that is not what the layout expects ends
// the reading as damaged.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  // The next line's fields when it starts with keyword and has `count` fields after it.
  std::optional<std::vector<std::string_view>> Take(std::string_view keyword, size_t count) {
    const auto line = Peek();
    if (!line) return std::nullopt;
    auto fields = Split(*line);
    if (fields.front() != keyword || fields.size() != count + 1) return std::nullopt;
    Advance();
    fields.erase(fields.begin());
    return fields;
  }
  bool TakeExact(std::string_view line) {
    if (Peek() != line) return false;
    Advance();
    return true;
  }
  bool NextStartsWith(std::string_view keyword) const {
    const auto line = Peek();
    return line && Split(*line).front() == keyword;
  }
  bool AtEnd() const { return position_ >= text_.size(); }

 private:
  std::optional<std::string_view> Peek() const {
    if (AtEnd()) return std::nullopt;
    const size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) return std::nullopt;  // a cut last line
    std::string_view line = text_.substr(position_, end - position_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  void Advance() {
    const size_t end = text_.find('\n', position_);
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
  }

  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace

std::string ChangeLogPath(const std::string& projectPath) {
  return platform::WithExtension(projectPath, ".chg");
}

std::string FormatChangeLog(const ChangeLog& log) {
  const DrawingInfo& drawing = log.Drawing();
  std::string out;
  AddLine(out, {std::string(kHeader)});
  AddLine(out, {"replaces", Escape(drawing.replaces)});
  AddLine(out, {"replacedBy", Escape(drawing.replacedBy)});
  for (const DrawingApproval& approval : drawing.approvals) {
    AddLine(out, {"approval", Escape(approval.date), Escape(approval.name)});
  }
  for (int i = 0; i < drawing.DrawingTextCount; ++i) {
    const DrawingText& t = drawing.texts[static_cast<size_t>(i)];
    AddLine(out, {"text", Number(t.x), Number(t.y), Number(t.h), Number(t.phi), Escape(t.text)});
  }
  for (int i = 1; i <= log.ChangeCount(); ++i) {
    const ChangeEntry& e = log.Entry(i);
    AddLine(out,
            {"change", Escape(e.text), Escape(e.date), Escape(e.editor), Escape(e.description)});
  }
  AddLine(out, {std::string(kEnd)});
  return out;
}

std::optional<ChangeLog> ParseChangeLog(std::string_view text) {
  LineReader reader(text);
  if (!reader.TakeExact(kHeader)) return std::nullopt;
  ChangeLog log;
  DrawingInfo& drawing = log.Drawing();
  // Every text field goes through here; a bad escape makes the file damaged.
  bool intact = true;
  const auto text_of = [&intact](std::string_view field) {
    auto value = Unescape(field);
    intact = intact && value.has_value();
    return value.value_or("");
  };
  const auto replaces = reader.Take("replaces", 1);
  const auto replacedBy = reader.Take("replacedBy", 1);
  if (!replaces || !replacedBy) return std::nullopt;
  drawing.replaces = text_of((*replaces)[0]);
  drawing.replacedBy = text_of((*replacedBy)[0]);
  for (DrawingApproval& approval : drawing.approvals) {
    const auto fields = reader.Take("approval", 2);
    if (!fields) return std::nullopt;
    approval = {text_of((*fields)[0]), text_of((*fields)[1])};
  }
  while (reader.NextStartsWith("text")) {
    const auto fields = reader.Take("text", 5);
    if (!fields || drawing.DrawingTextCount == DrawingInfo::kDrawingTexts) return std::nullopt;
    DrawingText& t = drawing.texts[static_cast<size_t>(drawing.DrawingTextCount++)];
    const auto x = ParseNumber((*fields)[0]), y = ParseNumber((*fields)[1]),
               h = ParseNumber((*fields)[2]), phi = ParseNumber((*fields)[3]);
    if (!x || !y || !h || !phi) return std::nullopt;
    t = {*x, *y, *h, *phi, text_of((*fields)[4])};
  }
  while (reader.NextStartsWith("change")) {
    const auto fields = reader.Take("change", 4);
    if (!fields || !log.AddEntry("")) return std::nullopt;
    log.Entry(log.ChangeCount()) = {text_of((*fields)[0]), text_of((*fields)[1]),
                                    text_of((*fields)[2]), text_of((*fields)[3])};
  }
  if (!reader.TakeExact(kEnd) || !reader.AtEnd() || !intact) return std::nullopt;
  log.Bound();
  return log;
}

}  // namespace vrk1
