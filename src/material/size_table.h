#pragma once
// The seventh table of the catalogue, vrk1dim: the size class each material's stored
// values hold for, and the rows of the same grade in the other classes of its standard.
// It stands beside the material tables, whose layouts stay as they are; a catalogue
// without it holds values of the 10 mm bar for every material.
//
//   vrk1dim   IDENT C(9)  D_VON N(6,1)  D_BIS N(6,1)  KLASSEN C(60)
//
// D_VON < d <= D_BIS in mm (D_VON 0: every d up to D_BIS). KLASSEN lists the ident codes of
// the grade's rows in every class it has, this row's included, separated by blanks. The
// catalogue generator writes it from vrk1dim.tsv; the program only reads it.
#include <vector>

#include "dbf/table_header.h"
#include "material/material_records.h"

namespace vrk1 {

inline constexpr char kSizeTableName[] = "vrk1dim";
inline constexpr int kSizeFromField = 2;  // D_VON
inline constexpr int kSizeToField = 3;    // D_BIS
inline constexpr int kSizeRowsField = 4;  // KLASSEN
inline constexpr int kSizeRowsWidth = 60;

inline std::vector<dbf::FieldSpec> SizeTableFields() {
  return {{"IDENT", 'C', kIdentCodeWidth, 0},
          {"D_VON", 'N', 6, 1},
          {"D_BIS", 'N', 6, 1},
          {"KLASSEN", 'C', kSizeRowsWidth, 0}};
}

}  // namespace vrk1
