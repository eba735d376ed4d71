#include "material/material_rows.h"

#include <vector>

#include "material/current_material.h"
#include "material/material_database.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {

bool FindIdentCode(MaterialDatabase& db, const std::string& identCode) {
  dbf::TableBrowser& table = db.Table();
  return db.FindKey(PadRight(OemToAnsi(Trim(identCode)), table.FieldLength(kIdentCodeField)));
}

bool IdentCodeInCatalogue(MaterialDatabase& db, const std::string& identCode, int64_t ownRecNo) {
  if (!db.OpenMaterialTable(table_kind::kBaseByIdent, false)) return true;
  dbf::TableBrowser& table = db.Table();
  bool taken = false;
  if (FindIdentCode(db, identCode)) {
    // FindKey accepts a prefix; only the whole code counts.
    taken = Trim(AnsiToOem(table.FieldText(kIdentCodeField))) == Trim(identCode) &&
            table.RecNo() != ownRecNo;
  }
  db.CloseMaterialTable();
  return taken;
}

std::vector<GroupRecord> CatalogueGroups(MaterialDatabase& db) {
  std::vector<GroupRecord> groups;
  if (!db.OpenMaterialTable(table_kind::kGroups, false)) return groups;
  dbf::TableBrowser& table = db.Table();
  for (table.GoTop(); !table.Eof(); table.Skip(1)) {
    CurrentMaterial row;
    ReadGroupRecord(table, row);
    groups.push_back(row.group);
  }
  db.CloseMaterialTable();
  return groups;
}

Outcome AppendMaterialRows(MaterialDatabase& db, CurrentMaterial& m) {
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = m.base.identCode;
  if (Outcome opened = db.OpenMaterialTable(table_kind::kBase, false); !opened) return opened;
  dbf::TableBrowser& table = db.Table();
  table.ClearRecord();
  WriteBaseRecord(table, m);
  if (!table.AppendWithLock()) {
    Outcome locked = db.ReportLockFailure();
    db.CloseMaterialTable();
    return locked;
  }
  m.baseRecNo = table.RecNo();
  db.CloseMaterialTable();
  for (int kind : {table_kind::kFatigue, table_kind::kChem, table_kind::kComp}) {
    if (Outcome written = db.WriteMaterialTable(kind, m); !written) return written;
  }
  return db.WriteSources(m);
}

Outcome DeleteMaterialRows(MaterialDatabase& db, const CurrentMaterial& m) {
  struct Row {
    int kind;
    bool present;
    int64_t recNo;
  };
  std::vector<Row> rows = {{table_kind::kBase, m.baseRecNo != 0, m.baseRecNo},
                           {table_kind::kFatigue, m.hasFatigue, m.fatigueRecNo},
                           {table_kind::kChem, m.hasChem, m.chemRecNo},
                           {table_kind::kComp, m.hasComp, m.compRecNo}};
  // The sources go with the values they name.
  for (int64_t recNo : m.sources.recNo) {
    if (recNo != 0) rows.push_back({table_kind::kSources, true, recNo});
  }
  for (const Row& row : rows) {
    if (!row.present) continue;
    if (Outcome opened = db.OpenMaterialTable(row.kind, false); !opened) return opened;
    db.GoToRow(row.recNo);
    Outcome marked = db.MarkDeleted(m.base.identCode);
    db.CloseMaterialTable();
    if (!marked) return marked;
  }
  return Outcome::Done();
}

}  // namespace vrk1
