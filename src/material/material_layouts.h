#pragma once
// The field layouts of the five material tables as the catalogue stores them, and the
// check that an open table follows a layout. The program reads and writes the fields by
// position, so a table of another layout (made by another program, or an older one under
// the name) would be read as nonsense and written into the wrong fields.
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
//
// Strengths are whole N/mm², six digits leave room above any real strength and seven hold
// the modulus; N(7,3) holds 100.000 % for pure metals.
#include <optional>
#include <string>
#include <vector>

#include "dbf/table_browser.h"
#include "dbf/table_header.h"

namespace vrk1 {

// The fields of a material table kind (groups, base, fatigue, chemistry, comparison; the
// base table in ident-code order is the base table).
std::vector<dbf::FieldSpec> MaterialTableFields(int kind);

// How closely an open table must follow a layout. A catalogue may widen a text or a
// number, so the material tables are held to the layout's count and types, and to the
// ident code's width, which keys and finds each row; the source table is held exactly.
enum class LayoutMatch { TypesAndIdentWidth, Exact };

// The first field in which the open table differs from the layout, in words ("Feld 5 ist
// RM C(6) statt RM N"); nothing when it follows the layout. Fields after the layout's
// are not read and may be anything.
std::optional<std::string> LayoutDifference(dbf::TableBrowser& table,
                                            const std::vector<dbf::FieldSpec>& layout,
                                            LayoutMatch match);

}  // namespace vrk1
