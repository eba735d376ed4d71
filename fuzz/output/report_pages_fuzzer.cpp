// Report files as the printer and the Windows copy read them: any bytes, any line ends
// and form feeds, must split into pages and convert without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/output_layout.h"
#include "output/text_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view report(reinterpret_cast<const char*>(data), size);
  const int pages = vrk1::CountPages(report);
  const auto split = vrk1::SplitPages(report);
  if (pages < 1 || split.empty() || split.size() > vrk1::kLastPrintablePage) __builtin_trap();
  vrk1::NumberSettings numbers;
  numbers.SpecialChars = size % 2;
  (void)vrk1::ReportForWindows(numbers, report);
  (void)vrk1::CutIntoPieces(report);
  return 0;
}
