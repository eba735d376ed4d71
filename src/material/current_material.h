#pragma once
// The current material: the one material the program works on, with the rows it was
// read from and the values derived from it. The program creates one; the database
// commands fill and change it, every diagram, data sheet and CAD output reads it.
//
// Invariant kept by the database commands: the ident codes of the fatigue, chemistry
// and comparison records equal BaseRecord.identCode.
#include <cstdint>
#include <string>
#include <vector>

#include "material/material_records.h"

namespace vrk1 {

class RemarksList;

inline constexpr double kDefaultThickness = 10.0;  // mm
inline constexpr const char* kInvalidMaterialMessage =
    "Ungültige Werstoffdaten !  Bitte neuen Werkstoff wählen !";  // UTF-8; Oem() it

struct CurrentMaterial {
  GroupRecord group;
  BaseRecord base;
  FatigueRecord fatigue;
  ChemRecord chem;
  CompRecord comp;
  SourceRecord sources;  // empty texts when the catalogue has no source table

  // Physical record numbers of the rows read (1-based; 0 = none).
  int64_t groupRecNo = 0;
  int64_t baseRecNo = 0;
  int64_t fatigueRecNo = 0;
  int64_t chemRecNo = 0;
  int64_t compRecNo = 0;

  // Whether the dependent tables hold a row for the ident code; when not, the record
  // holds blanks and zeros and writing it appends a row.
  bool hasFatigue = false;
  bool hasChem = false;
  bool hasComp = false;

  // The group is missing from vrk1typ, or the material was deleted.
  bool materialInvalid = false;
  // Remarks on reading the material's rows: a numeric field that holds no number and so
  // reads as 0 ("C45: RM keine Zahl"), an index rebuilt because it was damaged.
  // DeriveMaterialValues, which empties the remarks list, puts them into it again.
  std::vector<std::string> readRemarks;

  // Derived values.
  double shearModulus = 0;               // G in N/mm², 0 when E or µ is missing
  double thickness = kDefaultThickness;  // d in mm; only groups 1..27 keep a typed value
};

// Material groups whose thickness the user may set (and whose size diagrams exist).
inline constexpr int64_t kFirstSizedGroup = 1;
inline constexpr int64_t kLastSizedGroup = 27;
bool GroupHasThickness(const CurrentMaterial& material);

// Empties the remarks list and clears the invalid mark, before each calculation.
void ClearRemarks(CurrentMaterial& material, RemarksList& remarks);

// Recomputes the shear modulus and the thickness after a selection, edit or input;
// clears the remarks and the invalid mark first.
void DeriveMaterialValues(CurrentMaterial& material, RemarksList& remarks);

}  // namespace vrk1
