#pragma once
// Field layouts of the material tables as the bundled catalogue stores them.
//
//   vrk1typ   TYPNR N(2,0)  TYP C(25)
//   vrk1base  IDENT C(9)  WERKSTOFF C(18)  WNR C(9)  TYPNR N(2,0)  RM N(6,0)  RE N(6,0)
//             E N(7,0)  A5 N(5,1)  Z N(5,1)  MUE N(5,3)  RHO N(5,2)  INFO1 C(35)  INFO2 C(35)
//   vrk1dyn   IDENT C(9)  SIGMA_BF TAU_F SIGMA_W SIGMA_BW TAU_W SIGMA_SCH SIGMA_BSCH
//             TAU_SCH N(6,0)  BEMERKUNG C(35)
//   vrk1ch    IDENT C(9)  BEMERKUNG C(25)  C_MIN C_MAX ... CO_MAX N(7,3) (18 elements)
//   vrk1comp  IDENT C(9)  EN10027_1 C(10)  EN10027_2 C(10)  EN10025 C(10)  DIN C(15)
//             NBN C(12)  AFNOR C(12)  BS C(18)  UNI JIS SS GOST C(10)  UNE C(15)
//             AISI_SAE ANDERE INFO C(10)
//   vrk1src   IDENT C(9)  TABELLE N(1,0)  QUELLE C(254)   (material/source_table.h)
//   vrk1dim   IDENT C(9)  D_VON N(6,1)  D_BIS N(6,1)  KLASSEN C(60)   (material/size_table.h)
//
// The program addresses the fields by position; the names matter only to the index
// keys (IDENT, TYPNR). Strengths are whole N/mm², six digits leave room above any
// real strength and seven hold the modulus; N(7,3) holds 100.000 % for pure metals.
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
