// The size classes of the current material and of its grade's rows in the other classes,
// read from the optional table vrk1dim and the base table.
#include <sstream>

#include "material/material_database.h"
#include "material/material_layouts.h"
#include "material/material_tables.h"
#include "material/size_table.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

SizeClass ClassOfRow(dbf::TableBrowser& table) {
  return {ParseFloat(table.FieldText(kSizeFromField)), ParseFloat(table.FieldText(kSizeToField))};
}

// Positions on the row of the ident code in a table in ident-code order. The key fills the
// field, so that "A1" does not find the rows of "A10"; the row found must hold the code.
// The database's search builds an index anew that answers for another state of the table.
bool FindIdent(MaterialDatabase& db, dbf::TableBrowser& table, const std::string& identCode) {
  const std::string key = PadRight(OemToAnsi(identCode), table.FieldLength(kIdentCodeField));
  return db.FindKey(key) && Trim(AnsiToOem(table.FieldText(kIdentCodeField))) == identCode;
}

}  // namespace

Outcome MaterialDatabase::ReadSizeClasses(CurrentMaterial& m) {
  m.size = SizeRecord{};
  if (!OptionalTableExists(table_kind::kSizes)) return Outcome::Done();
  if (Outcome opened = OpenMaterialTable(table_kind::kSizes, false); !opened) return opened;
  // A table another program made under the name: read positionally it would give nonsense.
  // The size classes are optional, so it is set aside with a remark rather than refused.
  if (const auto difference =
          LayoutDifference(table_, SizeTableFields(), LayoutMatch::TypesAndIdentWidth)) {
    CloseMaterialTable();
    m.readRemarks.push_back(std::string(kSizeTableName) + ": Aufbau falsch (" + *difference +
                            "), ignoriert");
    return Outcome::Done();
  }
  std::vector<std::string> rows;
  if (FindIdent(*this, table_, m.base.identCode)) {
    m.size.size = ClassOfRow(table_);
    std::istringstream codes(AnsiToOem(table_.FieldText(kSizeRowsField)));
    for (std::string code; codes >> code;) {
      if (code != m.base.identCode) rows.push_back(code);
    }
  }
  for (const std::string& code : rows) {
    if (FindIdent(*this, table_, code)) m.size.siblings.push_back({code, ClassOfRow(table_)});
  }
  if (m.size.siblings.empty()) {
    CloseMaterialTable();
    return Outcome::Done();
  }
  // The strengths the classes are compared by, as the rows hold them now.
  if (Outcome opened = OpenMaterialTable(table_kind::kBaseByIdent, false); !opened) return opened;
  std::vector<SizeSibling> found;
  for (SizeSibling& row : m.size.siblings) {
    if (!FindIdent(*this, table_, row.identCode)) continue;
    row.rm = ParseInt(table_.FieldText(kBaseRmField));
    row.re = ParseInt(table_.FieldText(kBaseReField));
    found.push_back(std::move(row));
  }
  m.size.siblings = std::move(found);
  CloseMaterialTable();
  return Outcome::Done();
}

Result<std::map<std::string, SizeClass>> MaterialDatabase::ReadAllSizeClasses() {
  std::map<std::string, SizeClass> classes;
  if (!OptionalTableExists(table_kind::kSizes)) return classes;
  if (Outcome opened = OpenMaterialTable(table_kind::kSizes, false); !opened) return opened;
  if (!LayoutDifference(table_, SizeTableFields(), LayoutMatch::TypesAndIdentWidth)) {
    for (table_.GoTop(); !table_.Eof(); table_.Skip(1)) {
      if (table_.Deleted()) continue;
      classes[Trim(AnsiToOem(table_.FieldText(kIdentCodeField)))] = ClassOfRow(table_);
    }
  }
  CloseMaterialTable();
  return classes;
}

}  // namespace vrk1
