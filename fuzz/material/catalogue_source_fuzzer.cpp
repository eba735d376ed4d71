// Arbitrary bytes read as a catalogue source (the first byte picks the table): no crash,
// and a source that is accepted holds only rows that fit the table, so the generator
// never hands the engine a text longer than its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "material/tools/catalogue_layout.h"
#include "material/tools/catalogue_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto& layouts = vrk1::catalogue::CatalogueLayouts();
  const vrk1::catalogue::TableLayout& layout = layouts[data[0] % layouts.size()];
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const vrk1::catalogue::SourceRows source = vrk1::catalogue::ParseSource(in, "fuzz", layout);
  if (source.error && !source.rows.empty()) std::abort();
  for (const vrk1::dbf::RecordValues& row : source.rows) {
    if (row.fields.size() != layout.fields.size()) std::abort();
    for (size_t i = 0; i < row.fields.size(); ++i) {
      const auto& field = layout.fields[i];
      if (field.type == 'C' && row.fields[i].text.size() > static_cast<size_t>(field.length)) {
        std::abort();
      }
    }
  }
  return 0;
}
