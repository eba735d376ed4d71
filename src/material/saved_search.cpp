#include "material/saved_search.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace vrk1 {

namespace {

constexpr char kItemSeparator = ';';
constexpr std::string_view kRangeSeparator = "..";
constexpr char kListSeparator = ',';
constexpr std::string_view kGroupsKey = "TYPNR";
constexpr std::string_view kSortKey = "SORT";
constexpr std::string_view kSizeKey = "D";
constexpr int64_t kLargestGroup = 99;  // the group number field has two digits

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// A whole text that is a finite, non-negative number.
std::optional<double> ReadNumber(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::optional<SearchProperty> PropertyOfField(std::string_view field) {
  for (SearchProperty p : kSearchProperties) {
    if (field == SearchFieldName(p)) return p;
  }
  return std::nullopt;
}

// "a..b", "a..", "..b": false when an end is no number or the ends are reversed.
bool ReadRange(std::string_view text, SearchRange& range) {
  const size_t dots = text.find(kRangeSeparator);
  if (dots == std::string_view::npos) return false;
  const std::string_view ends[] = {text.substr(0, dots),
                                   text.substr(dots + kRangeSeparator.size())};
  SearchRange read;
  std::optional<double>* targets[] = {&read.from, &read.to};
  for (int i = 0; i < 2; ++i) {
    if (ends[i].empty()) continue;
    *targets[i] = ReadNumber(ends[i]);
    if (!*targets[i]) return false;
  }
  if (read.from && read.to && *read.from > *read.to) return false;
  range = read;
  return true;
}

void ReadGroups(std::string_view text, std::vector<int64_t>& groups) {
  std::vector<int64_t> read;
  for (std::string_view item : Split(text, kListSeparator)) {
    int64_t group = 0;
    const auto result = std::from_chars(item.data(), item.data() + item.size(), group);
    if (result.ec != std::errc() || result.ptr != item.data() + item.size() || group < 0 ||
        group > kLargestGroup) {
      return;
    }
    read.push_back(group);
  }
  groups = std::move(read);
}

void ReadSort(std::string_view text, SearchCriteria& c) {
  const bool descending = !text.empty() && text.front() == '-';
  if (descending) text.remove_prefix(1);
  if (auto p = PropertyOfField(text)) {
    c.sortBy = *p;
    c.descending = descending;
  }
}

}  // namespace

std::string FormatSearchCriteria(const SearchCriteria& c) {
  std::string line;
  const auto item = [&line](std::string_view key, const std::string& value) {
    if (!line.empty()) line += kItemSeparator;
    line += std::string(key) + "=" + value;
  };
  for (SearchProperty p : kSearchProperties) {
    const SearchRange& r = c.Range(p);
    if (!r.from && !r.to) continue;
    item(SearchFieldName(p), (r.from ? ExactNumberText(*r.from) : "") +
                                 std::string(kRangeSeparator) +
                                 (r.to ? ExactNumberText(*r.to) : ""));
  }
  if (!c.groups.empty()) {
    std::string list;
    for (int64_t group : c.groups) {
      if (!list.empty()) list += kListSeparator;
      list += std::to_string(group);
    }
    item(kGroupsKey, list);
  }
  if (c.sizeD) item(kSizeKey, ExactNumberText(*c.sizeD));
  item(kSortKey, SearchSortKey(c));
  return line;
}

SearchCriteria ParseSearchCriteria(std::string_view line) {
  SearchCriteria c;
  for (std::string_view entry : Split(line, kItemSeparator)) {
    const size_t equals = entry.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = entry.substr(0, equals);
    const std::string_view value = entry.substr(equals + 1);
    if (key == kGroupsKey) {
      ReadGroups(value, c.groups);
    } else if (key == kSortKey) {
      ReadSort(value, c);
    } else if (key == kSizeKey) {
      if (auto d = ReadNumber(value); d && *d > 0) c.sizeD = d;
    } else if (auto p = PropertyOfField(key)) {
      ReadRange(value, c.Range(*p));
    }
  }
  return c;
}

SavedSearch LastSearch(const Settings& settings) {
  return {ParseSearchCriteria(settings.lastSearchCriteria), settings.lastSearchFilter};
}

void KeepLastSearch(Settings& settings, const SavedSearch& search) {
  settings.lastSearchCriteria = FormatSearchCriteria(search.criteria);
  settings.lastSearchFilter = search.expression;
  for (char& ch : settings.lastSearchFilter) {
    if (ch == '\r' || ch == '\n') ch = ' ';
  }
}

}  // namespace vrk1
