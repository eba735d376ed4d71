#pragma once
// How a strength is scaled for the part's thickness d: the classic factor
// 1.2 − 0.2 · lg d, or DIN 743-2's technological factor K1(d_eff) for the static and
// fatigue strengths and its geometric factor K2(d) for the bending and torsion fatigue
// strengths, by the steel class the material group belongs to. d_eff is taken as d: the
// thickness is "Materialdicke bzw. Durchmesser", the diameter of a round bar.
#include <string>

#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;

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
// By the material's group number; CrNiMo case-hardening steels by their name.
Din743Class Din743ClassOf(const CurrentMaterial& material);

// K1(d_eff) of the tensile strength (tensile) or the yield strength, 1 up to the class's
// reference diameter, falling with lg d_eff, and constant from its last diameter on.
double Din743K1(Din743Class steel, bool tensile, double deff);
// K2(d) of the bending and torsion fatigue strengths: 1 up to 7.5 mm, 0.8 from 150 mm.
double Din743K2(double d);

// The factors the strengths of one material are scaled with.
class SizeScaling {
 public:
  SizeScaling(const CurrentMaterial& material, SizeInfluence model);
  double Factor(StrengthKind kind) const;
  double Reduced(StrengthKind kind, double value) const { return value * Factor(kind); }
  // DIN 743 chosen and the material a steel it covers.
  bool UsesDin743() const { return steel_ != Din743Class::None; }
  // Whether any strength differs from the stored one.
  bool ChangesValues() const;
  // The model named for the data sheet (OEM).
  std::string Description() const;

 private:
  SizeInfluence model_;
  Din743Class steel_;  // None unless DIN 743 is chosen and covers the material
  double thickness_;
};

}  // namespace vrk1
