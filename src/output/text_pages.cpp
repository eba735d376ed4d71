#include "output/text_pages.h"

#include "util/strings.h"

namespace vrk1 {

namespace {

bool StartsPage(const std::string& line) {
  return !line.empty() && line.front() == '\f';
}

}  // namespace

int CountPages(std::string_view report) {
  int pages = 0;
  bool linesAfter = false;
  for (const std::string& line : SplitLines(report)) {
    if (StartsPage(line)) {
      ++pages;
      linesAfter = false;
    } else {
      linesAfter = true;
    }
  }
  return pages == 0 ? 1 : pages + (linesAfter ? 1 : 0);
}

std::vector<std::vector<std::string>> SplitPages(std::string_view report) {
  std::vector<std::vector<std::string>> pages(1);
  for (const std::string& line : SplitLines(report)) {
    if (StartsPage(line)) {
      if (static_cast<int>(pages.size()) == kLastPrintablePage) break;
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  return pages;
}

}  // namespace vrk1
