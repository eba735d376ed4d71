#include "graphics/display_list.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr char kSeparator = ';';
constexpr int kSignificantDigits = 8;

void AppendReal(std::string& line, double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                              kSignificantDigits);
  line.push_back(kSeparator);
  line.append(buffer, result.ptr);
}

void AppendInt(std::string& line, long long value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.push_back(kSeparator);
  line.append(buffer, result.ptr);
}

std::string Start(RecordCode code) {
  return std::to_string(static_cast<int>(code));
}

std::string RealRecord(RecordCode code, std::initializer_list<double> values) {
  std::string line = Start(code);
  for (double v : values) AppendReal(line, v);
  return line;
}

// Cuts the next field off rest; false when there is none.
bool NextField(std::string_view& rest, std::string_view& field, bool& more) {
  if (!more) return false;
  std::size_t end = rest.find(kSeparator);
  field = rest.substr(0, end);
  more = end != std::string_view::npos;
  rest = more ? rest.substr(end + 1) : std::string_view();
  return true;
}

bool ParseNumber(std::string_view field, double& value) {
  field = TrimView(field);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  return result.ec == std::errc() && result.ptr == field.data() + field.size() &&
         std::isfinite(value);
}

}  // namespace

int RecordNumberCount(RecordCode code) {
  switch (code) {
    case RecordCode::kCircle:
      return 3;
    case RecordCode::kLine:
      return 4;
    case RecordCode::kArc:
      return 8;
    case RecordCode::kText:
      return 2;
    case RecordCode::kSolid:
      return 8;
    case RecordCode::kColour:
      return 1;
    case RecordCode::kTextStyle:
      return 4;
    case RecordCode::kWindow:
      return 8;
    case RecordCode::kLineStyle:
      return 1;
    case RecordCode::kLineWidth:
      return 1;
    case RecordCode::kPaperWeight:
      return 1;
  }
  return 0;
}

std::string FormatListReal(double value) {
  std::string line;
  AppendReal(line, value);
  return line.substr(1);
}

std::optional<Record> ParseRecord(std::string_view line) {
  std::string_view rest = line;
  std::string_view field;
  bool more = true;
  double codeValue = 0;
  if (!NextField(rest, field, more) || !ParseNumber(field, codeValue)) return std::nullopt;
  if (codeValue < static_cast<int>(RecordCode::kCircle) ||
      codeValue > static_cast<int>(RecordCode::kPaperWeight) || codeValue != std::floor(codeValue))
    return std::nullopt;
  Record record;
  record.code = static_cast<RecordCode>(static_cast<int>(codeValue));
  const int count = RecordNumberCount(record.code);
  for (int i = 0; i < count; ++i) {
    if (!NextField(rest, field, more) || !ParseNumber(field, record.n[i])) return std::nullopt;
  }
  if (record.code == RecordCode::kText) {
    // The text may hold ";" itself: it is the whole remainder.
    if (!more) return std::nullopt;
    record.text.assign(rest);
  }
  return record;
}

void DisplayList::Clear() {
  lines_.clear();
  ++version_;
}

void DisplayList::Append(std::string line) {
  lines_.push_back(std::move(line));
  ++version_;
}

void DisplayList::AddCircle(double x, double y, double r) {
  Append(RealRecord(RecordCode::kCircle, {x, y, r}));
}

void DisplayList::AddLine(double x1, double y1, double x2, double y2) {
  Append(RealRecord(RecordCode::kLine, {x1, y1, x2, y2}));
}

void DisplayList::AddArc(double left, double top, double right, double bottom, double xs, double ys,
                         double xe, double ye) {
  Append(RealRecord(RecordCode::kArc, {left, top, right, bottom, xs, ys, xe, ye}));
}

void DisplayList::AddText(double x, double y, std::string_view text) {
  std::string line = RealRecord(RecordCode::kText, {x, y});
  line.push_back(kSeparator);
  line.append(text);
  Append(std::move(line));
}

void DisplayList::AddSolid(const std::array<double, 8>& c) {
  Append(RealRecord(RecordCode::kSolid, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}));
}

void DisplayList::AddColour(int n) {
  std::string line = Start(RecordCode::kColour);
  AppendInt(line, n);
  Append(std::move(line));
}

void DisplayList::AddTextStyle(double height, double width, int font, double angle) {
  std::string line = RealRecord(RecordCode::kTextStyle, {height, width});
  AppendInt(line, font);
  AppendReal(line, angle);
  Append(std::move(line));
}

void DisplayList::AddWindow(int left, int top, int right, int bottom, double wx1, double wy1,
                            double wx2, double wy2) {
  std::string line = Start(RecordCode::kWindow);
  for (int v : {left, top, right, bottom}) AppendInt(line, v);
  for (double v : {wx1, wy1, wx2, wy2}) AppendReal(line, v);
  Append(std::move(line));
}

void DisplayList::AddLineStyle(int n) {
  std::string line = Start(RecordCode::kLineStyle);
  AppendInt(line, n);
  Append(std::move(line));
}

void DisplayList::AddLineWidth(int w) {
  std::string line = Start(RecordCode::kLineWidth);
  AppendInt(line, w);
  Append(std::move(line));
}

void DisplayList::AddPaperWeight(double mm) {
  Append(RealRecord(RecordCode::kPaperWeight, {mm}));
}

}  // namespace vrk1
