#pragma once
// What the user enters for the check of one shaft section to DIN 743 ("Wellennachweis"):
// the section's diameters and notch, its surface, the loads and the overload case. Part of
// the project. Lengths in mm, roughness in µm, forces in kN, moments in N·m, stresses in
// N/mm²: DIN 743 is a metric standard, and the dialog, the project and the sheet keep its
// units whatever the program's unit system.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "util/field_checks.h"

namespace vrk1 {

// The notch at the section. The first four take their notch factor from the form factor
// and the support number, or from the standard's experimental formulas; the others from
// the user, who reads it from DIN 743-2.
enum class NotchKind {
  None,           // smooth shaft
  Shoulder,       // d, D and r
  Groove,         // outer diameter d, depth t and radius r
  Keyway,         // d, one or two keys
  PressFit,       // d, the hub's edge
  RetainingRing,  // outer diameter d and depth t; β by hand
  CrossBore,      // d and the bore's diameter; β by hand
  ByHand,         // d; β by hand
};
inline constexpr int kNotchKindCount = 8;
// The kinds' names as the dialog, the project file and the sheet write them (UTF-8).
const char* NotchKindName(NotchKind kind);
std::optional<NotchKind> NotchKindNamed(const std::string& name);  // of NotchKindName
// The notch factor is typed in.
bool NotchFactorByHand(NotchKind kind);
// The notch reduces the section to d − 2t (the grooves).
bool NotchReducesDiameter(NotchKind kind);

// Surface strengthening, DIN 743-2's factor K_V.
enum class SurfaceTreatment {
  None,  // K_V = 1
  Nitriding,
  CaseHardening,
  Carbonitriding,
  DeepRolling,
  ShotPeening,
  InductionHardening,  // induction or flame hardening
  ByHand,              // K_V typed in
};
inline constexpr int kSurfaceTreatmentCount = 8;
const char* SurfaceTreatmentName(SurfaceTreatment treatment);  // UTF-8
std::optional<SurfaceTreatment> SurfaceTreatmentNamed(const std::string& name);
// The treatment leaves a hard surface layer (chemical-thermal and thermal hardening): the
// component yield strength then takes no plastic support (K2F = 1) and no notch raise (γF = 1).
bool HardSurfaceLayer(SurfaceTreatment treatment);

// The three kinds of stress DIN 743 combines, in the order of the load cases.
enum class ShaftLoad { Tension = 0, Bending = 1, Torsion = 2 };
inline constexpr std::array<ShaftLoad, 3> kShaftLoads = {ShaftLoad::Tension, ShaftLoad::Bending,
                                                         ShaftLoad::Torsion};
inline size_t LoadIndex(ShaftLoad load) {
  return static_cast<size_t>(load);
}
// The load's name and unit as typed (UTF-8): "Biegemoment", "N·m", or as a stress
// "Biegespannung", "N/mm²".
const char* ShaftLoadLabel(ShaftLoad load, bool stresses);
const char* ShaftLoadUnit(ShaftLoad load, bool stresses);

// How the overload grows: at constant mean stress (1) or at constant ratio of mean stress
// to amplitude (2).
enum class OverloadCase { ConstantMean = 1, ConstantRatio = 2 };

struct MeanAmplitude {
  double mean = 0;       // may be negative (compression; a torque's sense)
  double amplitude = 0;  // at least 0
};

struct ShaftInput {
  NotchKind notch = NotchKind::None;
  double d = 0;          // mm: the section's diameter; the outer one of a groove
  double D = 0;          // mm: the larger diameter of a shoulder
  double r = 0;          // mm: the notch radius of a shoulder or groove
  double t = 0;          // mm: the depth of a groove
  int keys = 1;          // keyway: one or two keys
  double bore = 0;       // mm: the diameter of a cross bore
  double betaSigma = 1;  // notch factor by hand, tension/compression and bending
  double betaTau = 1;    // notch factor by hand, torsion
  double deff = 0;       // mm: the diameter at heat treatment; 0: the section's largest
  double rz = 0;         // µm: the surface's mean roughness depth
  SurfaceTreatment treatment = SurfaceTreatment::None;
  double kvByHand = 1;         // K_V when typed in
  bool stressesGiven = false;  // the loads below are nominal stresses, not forces and moments
  // By ShaftLoad: axial force (kN), bending moment (N·m), torque (N·m), or the stresses.
  std::array<MeanAmplitude, 3> loads{};
  OverloadCase overload = OverloadCase::ConstantMean;
  double requiredSafety = 1.2;  // S_min of DIN 743-1

  // The diameter the nominal stresses, K2 and K3 are taken at: the groove's root d − 2t,
  // d for every other notch.
  double NominalDiameter() const;
  // d_eff of the size factor K1: as entered, else the section's largest diameter.
  double EffectiveDiameter() const;
};

// The ranges the dialog and the project reader take, in the units above.
inline constexpr ValueRange kShaftDiameterRange{1, 1000};
inline constexpr ValueRange kNotchLengthRange{0, 500, true};  // r, t, the bore: above 0
inline constexpr ValueRange kNotchFactorRange{1, 10};
inline constexpr ValueRange kKeyCountRange{1, 2};
inline constexpr ValueRange kEffectiveDiameterRange{1, 1000, false, false, true};  // 0: auto
inline constexpr ValueRange kRoughnessRange{0, 200};
inline constexpr ValueRange kTreatmentFactorRange{1, 3};
inline constexpr ValueRange kLoadRange{-1e6, 1e6};
inline constexpr ValueRange kAmplitudeRange{0, 1e6};
inline constexpr ValueRange kRequiredSafetyRange{1, 10};

// A number the section and its notch take, named as the dialog, its refusals and the sheet
// name it (UTF-8).
struct NotchField {
  const char* label;   // "Durchmesser D"
  const char* symbol;  // "D"
  const char* unit;    // "mm", or "" for a count or a factor
  double value;
  ValueRange range;
};
// d and the numbers of the notch kind, in the dialog's order.
std::vector<NotchField> NotchFields(const ShaftInput& input);

// Why the input cannot be checked, naming the field (OEM), or nothing: a value outside its
// range above, a shoulder whose D is not above d, a groove or bore that leaves no section,
// d_eff below the section's largest diameter, no load at all.
std::optional<std::string> ShaftInputProblem(const ShaftInput& input);

}  // namespace vrk1
