#pragma once
// The comparison sheet: the values of up to three materials side by side, one column per
// material, written through the output channel on any target.
#include <vector>

#include "diagrams/stress_input.h"
#include "material/current_material.h"
#include "output/output_channel.h"
#include "util/outcome.h"

namespace vrk1 {

// The materials (the current one first) on the target (0 = ask or the configured
// default): names, numbers and groups, then every value row that one of them holds, and
// the strengths scaled for the first material's thickness when the configured size model
// changes them, and each material's safety factors at the operating point when one is
// entered. A value a material lacks shows "-". Not done when nothing was delivered (invalid
// material, cancelled, failed write).
Outcome PrintComparisonSheet(OutputChannel& channel, const std::vector<CurrentMaterial>& materials,
                             const StressInput& stress, ReportTarget target);

}  // namespace vrk1
