#pragma once
// The material values of a shaft check from the current material: its Rm, Re and the
// fatigue strengths of the unnotched polished 10 mm bar, with DIN 743-2's technological
// size factor K1(d_eff) taken by the catalogue's size model (relative to the size class the
// row holds, never above 1, from the grade's row whose class holds d_eff), whatever size
// model the settings choose for the diagrams.
#include "material/current_material.h"
#include "shaft/shaft_check.h"

namespace vrk1 {

// The bar the catalogue's fatigue estimates hold for, support number included.
inline constexpr double kCatalogueFatigueBar = 10;

// Refused, naming the reason, for a material DIN 743 does not cover: groups that are not
// steel (cast iron, aluminium, copper, titanium, nickel, plastics, composites) and the
// steels for which DIN 743-3 gives no size factor K1 (spring, tool, stainless, cast steel);
// and for an invalid or missing material.
Checked<ShaftMaterial> ShaftMaterialOf(const CurrentMaterial& material, double effectiveDiameter);

}  // namespace vrk1
