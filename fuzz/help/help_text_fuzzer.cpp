// Arbitrary bytes read as a help text file and as a picture catalogue: every entry
// number the data could hold is looked up, and the catalogue written back must read the
// same. Nothing may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "help/help_catalogue.h"
#include "help/help_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vrk1;
  const std::vector<char> bytes(data, data + size);
  const std::string_view text(bytes.data(), bytes.size());
  for (int number : {0, 5, 120, 1970, 1975, 4000, 9020, -5}) {
    const HelpEntry entry = ParseHelpEntry(text, number);
    if (entry.lines.size() > 5) std::abort();
    (void)HelpBody(entry, number);
  }
  const std::vector<CataloguePicture> pictures = ParseCatalogue(text);
  // Names and descriptions without quotes and line ends survive a round trip.
  std::vector<CataloguePicture> clean;
  for (const CataloguePicture& p : pictures) {
    if (p.description.find_first_of("\"\r\n") == std::string::npos) clean.push_back(p);
  }
  if (ParseCatalogue(FormatCatalogue(clean)) != clean) std::abort();
  return 0;
}
