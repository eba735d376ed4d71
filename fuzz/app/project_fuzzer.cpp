// Arbitrary bytes read as a project file: no crash, and a project that reads is written
// and read back to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/project_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto project = vrk1::ParseProject(std::string(reinterpret_cast<const char*>(data), size));
  if (!project) return 0;
  const vrk1::NumberSettings numbers;
  const std::string written = vrk1::FormatProject(numbers, *project);
  const auto again = vrk1::ParseProject(written);
  if (!again || vrk1::FormatProject(numbers, *again) != written) std::abort();
  return 0;
}
