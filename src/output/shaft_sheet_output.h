#pragma once
// The data sheet's block "Wellennachweis nach DIN 743" on every report target: the inputs,
// then why there is no check, or the material values with their size factors, a table of
// every factor by kind of stress (tension/compression, bending, torsion), the safeties and
// the verdict.
#include "material/current_material.h"
#include "output/output_channel.h"
#include "shaft/shaft_input.h"

namespace vrk1 {

void WriteShaftSection(OutputChannel& channel, const ShaftInput& shaft,
                       const CurrentMaterial& material);

}  // namespace vrk1
