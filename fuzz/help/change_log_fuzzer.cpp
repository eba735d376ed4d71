// Arbitrary bytes read as a change log companion file: no crash, and a file that reads
// is written back so that it reads as the same log.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "help/change_log_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto log = vrk1::ParseChangeLog(std::string(reinterpret_cast<const char*>(data), size));
  if (!log) return 0;
  const auto again = vrk1::ParseChangeLog(vrk1::FormatChangeLog(*log));
  if (!again || !(*again == *log)) std::abort();
  return 0;
}
