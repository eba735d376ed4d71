#include "material/tools/catalogue_layout.h"

#include "material/material_database.h"
#include "material/material_layouts.h"
#include "material/size_table.h"
#include "material/source_table.h"

namespace vrk1::catalogue {
namespace {

std::vector<TableLayout> MakeLayouts() {
  const auto layout = [](int kind) {
    const std::string name = MaterialTableName(kind);
    return TableLayout{name + ".dbf", name + ".tsv", MaterialTableFields(kind)};
  };
  TableLayout groups = layout(table_kind::kGroups);
  TableLayout base = layout(table_kind::kBase);
  TableLayout fatigue = layout(table_kind::kFatigue);
  TableLayout chemistry = layout(table_kind::kChem);
  TableLayout comparison = layout(table_kind::kComp);
  int kind = kFirstSourcedKind;
  for (TableLayout* sourced : {&base, &fatigue, &chemistry, &comparison}) {
    sourced->namesOrigin = true;
    sourced->kind = kind++;
  }
  return {groups, base, fatigue, chemistry, comparison};
}

}  // namespace

const std::vector<TableLayout>& CatalogueLayouts() {
  static const std::vector<TableLayout> layouts = MakeLayouts();
  return layouts;
}

TableLayout SourceTableLayout() {
  return {std::string(kSourceTableName) + ".dbf", "", SourceTableFields()};
}

TableLayout SizeTableLayout() {
  return {std::string(kSizeTableName) + ".dbf", std::string(kSizeTableName) + ".tsv",
          SizeTableFields()};
}

dbf::FieldSpec OriginField() {
  return SourceTableFields()[kSourceTextField - 1];
}

}  // namespace vrk1::catalogue
