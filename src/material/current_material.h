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
  SizeRecord size;       // no class when the catalogue has no size table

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
  // G in N/mm², 0 when E or µ is missing or the material is not isotropic.
  double shearModulus = 0;
  double thickness = kDefaultThickness;  // d in mm; only groups 1..27 keep a typed value
};

// Material groups whose thickness the user may set (and whose size diagrams exist).
inline constexpr int64_t kFirstSizedGroup = 1;
inline constexpr int64_t kLastSizedGroup = 27;
bool GroupHasThickness(const CurrentMaterial& material);
// Fibre composites: their stiffness depends on the direction, so no shear modulus follows
// from E and µ (a laminate's in-plane G is a small fraction of E / (2 (1 + µ))).
inline constexpr int64_t kFibreCompositeGroup = 31;
// Brittle materials are stored with Re = Rm: they break without yielding.
bool HasNoYieldPoint(const CurrentMaterial& material);

// A length in mm as the sheets print it, without decimals when whole: "16", "12.5".
std::string MillimetresText(double mm);
// A size class as the standards write it: "d <= 16 mm", "40 < d <= 100 mm".
std::string SizeClassText(const SizeClass& size);

// The row of the material's grade whose size class holds its thickness, when that is
// another row than the material's own; nullptr otherwise.
const SizeSibling* RowHoldingThickness(const CurrentMaterial& material);

// Empties the remarks list and clears the invalid mark, before each calculation.
void ClearRemarks(CurrentMaterial& material, RemarksList& remarks);

// Recomputes the shear modulus and the thickness after a selection, edit or input;
// clears the remarks and the invalid mark first.
void DeriveMaterialValues(CurrentMaterial& material, RemarksList& remarks);

}  // namespace vrk1
