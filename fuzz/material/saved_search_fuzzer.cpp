// Arbitrary bytes read as the last search's criteria line of the configuration: no crash,
// every range read is finite, non-negative and in order, groups are group numbers, and
// the criteria written again read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "material/saved_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const vrk1::SearchCriteria criteria = vrk1::ParseSearchCriteria(line);
  for (const vrk1::SearchRange& range : criteria.ranges) {
    for (const auto& end : {range.from, range.to}) {
      if (end && (!std::isfinite(*end) || *end < 0)) std::abort();
    }
    if (range.from && range.to && *range.from > *range.to) std::abort();
  }
  for (int64_t group : criteria.groups) {
    if (group < 0 || group > 99) std::abort();
  }
  if (vrk1::ParseSearchCriteria(vrk1::FormatSearchCriteria(criteria)) != criteria) std::abort();
  (void)vrk1::SearchExpression(criteria);
  return 0;
}
