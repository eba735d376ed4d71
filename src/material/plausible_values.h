#pragma once
// What the values of a construction material can plausibly be, in the units the tables
// hold them (N/mm², %, kg/dm³). The dialogs refuse a value outside its range with the
// range named, so that a slip (or a thousands point read as a decimal point: "1.200" for
// 1200) is caught before it reaches the catalogue, a search or a diagram.
#include "util/field_checks.h"

namespace vrk1 {

// Rm, Re and the fatigue strengths: from the softest plastics to maraging steel.
inline constexpr ValueRange kStrengthRange{1, 5000};
// Young's modulus E: from plastics to tungsten carbide.
inline constexpr ValueRange kModulusRange{100, 500000};
// Elongation A5, reduction of area Z.
inline constexpr ValueRange kPercentRange{0, 100};
// Density: from foamed plastics to the heaviest metals.
inline constexpr ValueRange kDensityRange{0.5, 25};
// Poisson's ratio of a real solid lies strictly between 0 and 0.5 (the shear modulus and
// the stress-strain curve divide by what it leaves).
inline constexpr ValueRange kPoissonRange{0, 0.5, true, true};
// Mass fractions of the composition.
inline constexpr ValueRange kCompositionRange{0, 100};
// Stresses of the operating point (mean, lower, upper; compression negative) and the
// amplitude, which is a magnitude.
inline constexpr ValueRange kStressInputRange{-kStrengthRange.max, kStrengthRange.max};
inline constexpr ValueRange kAmplitudeRange{0, kStrengthRange.max};

// The same range where 0 stands for a value not stored (the data form of a material
// without fatigue values, or a new one).
constexpr ValueRange OrNone(ValueRange range) {
  range.zeroMeansNone = true;
  return range;
}

}  // namespace vrk1
