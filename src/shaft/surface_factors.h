#pragma once
// DIN 743-2's surface factors: K_F of the roughness and K_V of a surface strengthening.
#include <optional>

#include "shaft/shaft_input.h"

namespace vrk1 {

// K_Fσ = 1 − 0.22·lg(Rz/µm)·(lg(σB(d)/20 N/mm²) − 1), 1 for Rz up to 1 µm (polished);
// K_Fτ = 0.575·K_Fσ + 0.425. σB(d) is the tensile strength at the part's size.
double RoughnessFactor(ShaftLoad load, double rz, double tensileStrength);

// K_V of the treatment for the section's diameter d and whether it is notched: the lower
// end of the standard's range for 8 ... 25 mm (d < 25) or 25 ... 40 mm, the column of
// unnotched or notched test bars. None where the standard gives no value (outside 8 ... 40
// mm; carbonitriding beyond 25 mm or notched), so that the user enters one by hand. 1
// without treatment; kvByHand for ByHand.
std::optional<double> TreatmentFactor(SurfaceTreatment treatment, double d, bool notched,
                                      double kvByHand);

}  // namespace vrk1
