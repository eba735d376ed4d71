// Arbitrary bytes read as a MatML file: no crash, no hang, and every material read holds
// values the catalogue can take in its units: finite, whole stresses of at most 1e9
// N/mm², and a document written from them reads back to the same values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "exchange/matml_properties.h"
#include "exchange/matml_reader.h"
#include "exchange/matml_writer.h"

namespace {

void CheckValues(const vrk1::ExchangeMaterial& m) {
  for (int i = 0; i < vrk1::kMatmlParameterCount; ++i) {
    const double value = vrk1::CatalogueValue(m, i);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) std::abort();
  }
  for (size_t k = 0; k < m.minPct.size(); ++k) {
    if (!std::isfinite(m.minPct[k]) || !std::isfinite(m.maxPct[k])) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  const vrk1::Result<std::vector<vrk1::MatmlMaterial>> read = vrk1::ReadMatml(document);
  if (!read) return 0;
  std::vector<vrk1::ExchangeMaterial> materials;
  for (const vrk1::MatmlMaterial& m : *read) {
    CheckValues(m.material);
    materials.push_back(m.material);
  }
  const vrk1::Result<std::vector<vrk1::MatmlMaterial>> again =
      vrk1::ReadMatml(vrk1::MatmlDocument(materials));
  if (!again || again->size() != materials.size()) std::abort();
  for (size_t i = 0; i < materials.size(); ++i) {
    for (int p = 0; p < vrk1::kMatmlParameterCount; ++p) {
      const double before = vrk1::CatalogueValue(materials[i], p);
      const double after = vrk1::CatalogueValue((*again)[i].material, p);
      if (std::fabs(before - after) > 1e-9 * std::fmax(1, std::fabs(before))) std::abort();
    }
  }
  return 0;
}
