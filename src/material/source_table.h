#pragma once
// The sixth table of the catalogue, vrk1src: one row per material and part that names
// where the part's values come from. It stands beside the five material tables, whose
// layouts stay as they are; a catalogue without it still works, its sources then read
// as not given.
//
//   vrk1src   IDENT C(9)  TABELLE N(1,0)  QUELLE C(254)
//
// TABELLE is the table kind of the part: 2 base values, 3 fatigue strengths, 4 chemical
// composition, 5 designations. The catalogue generator writes it from the sources'
// QUELLE columns; the program reads it and writes the user's own sources into it.
#include <vector>

#include "dbf/table_header.h"
#include "material/material_records.h"

namespace vrk1 {

inline constexpr char kSourceTableName[] = "vrk1src";
inline constexpr int kSourceKindField = 2;   // TABELLE
inline constexpr int kSourceTextField = 3;   // QUELLE
inline constexpr int kFirstSourcedKind = 2;  // the base table's kind: part 0

inline std::vector<dbf::FieldSpec> SourceTableFields() {
  return {
      {"IDENT", 'C', kIdentCodeWidth, 0}, {"TABELLE", 'N', 1, 0}, {"QUELLE", 'C', kSourceWidth, 0}};
}

}  // namespace vrk1
