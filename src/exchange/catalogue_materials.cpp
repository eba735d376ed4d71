#include "exchange/catalogue_materials.h"

#include "material/material_database.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/strings.h"

namespace vrk1 {

Result<std::vector<ExchangeMaterial>> CatalogueMaterials(MaterialDatabase& db, Prompts& prompts,
                                                         const MaterialChoice& choice) {
  std::vector<std::string> codes = choice.identCodes;
  const bool scanned = codes.empty();
  if (scanned) {
    if (Outcome opened = db.OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) {
      return opened;
    }
    db.Table().ForEachRecord([&](const dbf::ScannedRecord& record) {
      const std::string code = ScannedIdentCode(record);
      // A deleted material's row may still be read, and a later one under its code.
      const bool again = !codes.empty() && codes.back() == code;
      if (!again && (!choice.group || ScannedInt(record, kBaseGroupNoField) == *choice.group)) {
        codes.push_back(code);
      }
      return true;
    });
    db.CloseMaterialTable();
  }
  std::vector<ExchangeMaterial> materials;
  for (const std::string& code : codes) {
    CurrentMaterial m;
    Outcome selected = db.SelectMaterial(code, m);
    if (selected.IsFailed() && selected.Code() == kNoSuchMaterial) {
      if (scanned) continue;  // the row of a deleted material
      return prompts.Fail("Ident Code " + Trim(code) + " nicht gefunden !");
    }
    if (!selected) return selected;
    if (choice.group && m.base.groupNo != *choice.group) continue;
    materials.push_back(ExchangeMaterialOf(m));
  }
  if (materials.empty()) return prompts.Fail(Oem("Kein Werkstoff gewählt"));
  return materials;
}

}  // namespace vrk1
