#pragma once
// The pages of a report file as the Windows printer prints them: a line that begins with
// a form feed starts the next page and is not printed itself.
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

// Pages above this number are never printed.
inline constexpr int kLastPrintablePage = 255;

// Lines beginning with a form feed, plus one when printable lines follow the last one;
// a report without form feeds has one page.
int CountPages(std::string_view report);

// The printable lines of each page (page 1 first), line ends removed; pages up to
// kLastPrintablePage.
std::vector<std::vector<std::string>> SplitPages(std::string_view report);

}  // namespace vrk1
