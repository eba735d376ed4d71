#pragma once
// How a strength is scaled for the part's thickness d. A stored value holds for a size: its
// standard's class (d <= 16 mm, 40 < d <= 100 mm, ...) or, for a material without one, the
// 10 mm bar of the fatigue estimates. Scaling is relative to that reference: inside the
// class the stored value stands, beyond it the value falls by K(d) / K(d_ref), and below it
// nothing is raised. The curve K is the classic factor 1.2 − 0.2 · lg d, or DIN 743-2's
// technological factor K1(d_eff) for the static and fatigue strengths of the steel class
// the material group belongs to, with the geometric factor K2(d) / K2(10) for the bending
// and torsion fatigue strengths, which the 10 mm bar's support already holds. d_eff is taken
// as d: the thickness is "Materialdicke bzw. Durchmesser", the diameter of a round bar.
//
// Where the catalogue holds the same grade in other classes, a value beyond the row's class
// comes from the row whose class holds d (the standard's own value there), or else from the
// row whose class ends nearest below d, scaled from its end.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;
struct SizeClass;
struct SizeSibling;

// What a strength is, for the factor it is scaled with.
enum class StrengthKind {
  Tensile,             // Rm
  Yield,               // Re, σbF, τF
  Fatigue,             // σW, σSch (tension/compression)
  FatigueBendTorsion,  // σbW, σbSch, τW, τSch
};
// The fatigue strengths of a load case (1, 2, 3).
StrengthKind FatigueKindOf(int loadCase);

// The curves of DIN 743-2's technological size factor.
enum class Din743Class {
  None,                 // not a steel the standard covers: the classic factor stays
  Structural,           // Baustahl
  CaseHardening,        // Einsatzstahl
  CaseHardeningCrNiMo,  // CrNiMo-Einsatzstahl
  QuenchedTempered,     // Vergütungsstahl
  Nitriding,            // Nitrierstahl
};
// By the material group number; CrNiMo case-hardening steels by their name.
Din743Class Din743ClassOf(const CurrentMaterial& material);

// K1(d_eff) of the tensile strength (tensile) or the yield strength, 1 up to the class's
// reference diameter, falling with lg d_eff, and constant from its last diameter on.
double Din743K1(Din743Class steel, bool tensile, double deff);
// K2(d) of the bending and torsion fatigue strengths: 1 up to 7.5 mm, 0.8 from 150 mm.
double Din743K2(double d);

// The diameter a material's values hold for: its class's upper end, or the 10 mm bar.
double ReferenceDiameter(const SizeClass& size);

// The factors the strengths of one material are scaled with.
class SizeScaling {
 public:
  SizeScaling(const CurrentMaterial& material, SizeInfluence model);
  // At most 1.
  double Factor(StrengthKind kind) const;
  double Reduced(StrengthKind kind, double value) const { return value * Factor(kind); }
  // DIN 743 chosen and the material a steel it covers.
  bool UsesDin743() const { return steel_ != Din743Class::None; }
  // Whether any strength differs from the stored one.
  bool ChangesValues() const;
  // The model and its reference for the data sheet and the diagrams (OEM):
  // "Größeneinfluss: DIN 743, bezogen auf d = 16 mm (Vergütungsstahl)".
  std::string Description() const;
  // The row of the same grade whose values the strengths at d come from, when it is
  // another: "Für d = 100 mm gilt VER-44 (40 < d <= 100 mm)" (OEM); none otherwise.
  std::optional<std::string> OtherRowNote() const;
  // The row of the same grade whose class holds d, when it is another; nullptr otherwise.
  const SizeSibling* CoveringRow() const;
  // The same for the diagrams' narrow text column: d, the model, its reference and the
  // other row, each short enough for the column (OEM).
  std::vector<std::string> ColumnLines() const;

 private:
  // The factor of a value that holds for the class size, without the other rows.
  double ClassFactor(StrengthKind kind, const SizeClass& size) const;
  // The row of the grade whose class ends nearest below d, when it is another than this
  // material; nullptr otherwise.
  const SizeSibling* NearestRowBelow() const;
  // "Größeneinfluss: DIN 743" or the classic model (OEM); "bezogen auf d = 16 mm".
  std::string ModelName() const;
  std::string ReferenceText() const;
  // The other row's note in two parts: "Für d = 100 mm gilt" and "VER-44 (40 < d <= 100 mm)".
  std::optional<std::array<std::string, 2>> OtherRowParts() const;

  const CurrentMaterial& material_;
  SizeInfluence model_;
  Din743Class steel_;  // None unless DIN 743 is chosen and covers the material
  double thickness_;
};

}  // namespace vrk1
