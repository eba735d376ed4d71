// Arbitrary bytes read as a project file, the shaft check's block after its sixteen lines
// included: no crash, and from the first save on a project stays the same through every
// further read and save. (The first save may round: values
// below 5e-8 are written as 0.0000000.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/project_file.h"

namespace {

std::optional<std::string> ReadAndWrite(const std::string& text) {
  const auto project = vrk1::ReadProjectText(text).project;
  if (!project) return std::nullopt;
  return vrk1::FormatProject(vrk1::NumberSettings{}, *project);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto first = ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
  if (!first) return 0;
  const auto saved = ReadAndWrite(*first);
  if (!saved || ReadAndWrite(*saved) != saved) std::abort();
  return 0;
}
