#pragma once
// The tables the catalogue generator writes, with their sources: the five material tables
// (layouts in material/material_layouts.h), the sources (material/source_table.h) and the
// size classes (material/size_table.h). The program addresses the fields by position;
// the names matter only to the index keys (IDENT, TYPNR).
#include <string>
#include <vector>

#include "dbf/table_header.h"

namespace vrk1::catalogue {

// Name of the last column of a source whose rows name where their values come from. The
// material tables' layouts have no field for it: the values go to the sixth table.
inline constexpr char kOriginColumn[] = "QUELLE";

struct TableLayout {
  std::string file;    // table file name, e.g. "vrk1base.dbf"
  std::string source;  // its source in the catalogue folder, e.g. "vrk1base.tsv"
  std::vector<dbf::FieldSpec> fields;
  bool namesOrigin = false;  // Does every source row end with a non-empty QUELLE value?
  int kind = 0;              // the program's table kind, which vrk1src names the rows by
};

// The five tables in the order the generator writes them.
const std::vector<TableLayout>& CatalogueLayouts();

// The sixth table, vrk1src, written from the QUELLE values of the others.
TableLayout SourceTableLayout();
// The seventh table, vrk1dim, written from vrk1dim.tsv when the catalogue has one.
TableLayout SizeTableLayout();

// The field a QUELLE value must fit: vrk1src's QUELLE.
dbf::FieldSpec OriginField();

}  // namespace vrk1::catalogue
