#include "material/tools/catalogue_source.h"

#include <charconv>
#include <istream>
#include <optional>
#include <sstream>
#include <string_view>

#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1::catalogue {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// Empty when the value fits the field; otherwise why not.
std::string ConvertValue(const std::string& text, const dbf::FieldSpec& field,
                         dbf::FieldValue& value) {
  const auto width = static_cast<size_t>(field.length);
  if (field.type == 'C') {
    value.text = Utf8ToCp1252(text);
    if (Cp1252ToUtf8(value.text) != text) return "character outside Windows-1252";
    if (value.text.size() > width) return "longer than " + std::to_string(width) + " characters";
    return {};
  }
  const char* first = text.data();
  const char* last = first + text.size();
  if (field.decimals == 0) {
    const auto [end, ec] = std::from_chars(first, last, value.integer);
    if (text.empty() || ec != std::errc() || end != last) return "not a whole number";
    if (text.size() > width) return "wider than " + std::to_string(width) + " digits";
    return {};
  }
  const auto [end, ec] = std::from_chars(first, last, value.real);
  if (text.empty() || ec != std::errc() || end != last) return "not a number";
  char formatted[64];
  const auto [fEnd, fEc] = std::to_chars(formatted, formatted + sizeof formatted, value.real,
                                         std::chars_format::fixed, field.decimals);
  if (fEc != std::errc() || static_cast<size_t>(fEnd - formatted) > width) {
    return "does not fit N(" + std::to_string(field.length) + "," + std::to_string(field.decimals) +
           ")";
  }
  double stored = 0;
  std::from_chars(formatted, fEnd, stored);
  if (stored != value.real) {
    return "has more than " + std::to_string(field.decimals) + " decimals";
  }
  return {};
}

}  // namespace

SourceRows ReadSource(const std::string& path, const TableLayout& layout) {
  const std::optional<std::string> text = platform::ReadWholeFile(path, platform::kMaxDataReadSize);
  if (!text) return SourceRows{{}, {}, SourceError{path + ": cannot be read"}};
  std::istringstream in(*text);
  return ParseSource(in, path, layout);
}

SourceRows ParseSource(std::istream& in, const std::string& path, const TableLayout& layout) {
  SourceRows result;
  auto fail = [&](int lineNo, const std::string& what) {
    result.rows.clear();
    result.origins.clear();
    result.error = SourceError{path + ":" + std::to_string(lineNo) + ": " + what};
    return result;
  };

  std::string line;
  int lineNo = 0;
  if (!std::getline(in, line)) return fail(1, "no header line");
  ++lineNo;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::string expected;
  for (const dbf::FieldSpec& field : layout.fields) {
    expected += (expected.empty() ? "" : "\t") + field.name;
  }
  if (layout.namesOrigin) expected += std::string("\t") + kOriginColumn;
  if (line != expected) return fail(lineNo, "header must name the fields: " + expected);
  const size_t columns = layout.fields.size() + (layout.namesOrigin ? 1 : 0);

  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> parts = SplitTabs(line);
    if (parts.size() != columns) {
      return fail(lineNo, std::to_string(parts.size()) + " values, " + std::to_string(columns) +
                              " columns");
    }
    // A value nobody can trace back is worth less than none: engineers design with these.
    if (layout.namesOrigin && parts.back().find_first_not_of(' ') == std::string::npos) {
      return fail(lineNo, std::string(kOriginColumn) + " empty: name the source of the values");
    }
    if (layout.namesOrigin) {
      dbf::FieldValue origin;
      const std::string problem = ConvertValue(parts.back(), OriginField(), origin);
      if (!problem.empty()) return fail(lineNo, std::string(kOriginColumn) + " " + problem);
      result.origins.push_back(std::move(origin.text));
    }
    dbf::RecordValues row;
    row.fields.resize(layout.fields.size());
    for (size_t i = 0; i < layout.fields.size(); ++i) {
      const std::string problem = ConvertValue(parts[i], layout.fields[i], row.fields[i]);
      if (!problem.empty()) {
        return fail(lineNo, layout.fields[i].name + " \"" + parts[i] + "\" " + problem);
      }
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace vrk1::catalogue
