#include "util/file_names.h"

#include <algorithm>

#include "util/code_pages.h"

namespace vrk1 {

std::string NameFromTextLine(std::string_view line) {
  const bool ascii = std::all_of(line.begin(), line.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return std::string(line);
  // Malformed UTF-8 and characters code page 850 lacks do not come back unchanged.
  std::string oem = Utf8ToCp850(line);
  return Cp850ToUtf8(oem) == line ? oem : std::string(line);
}

}  // namespace vrk1
