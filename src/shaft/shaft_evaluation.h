#pragma once
// The shaft check as every output makes it: the input, the current material with its size
// model, and the check, or the one reason there is none.
#include "material/current_material.h"
#include "shaft/shaft_check.h"

namespace vrk1 {

struct ShaftEvaluation {
  ShaftMaterial material;
  ShaftResult result;
};

// Refused, naming the reason (OEM), when the input has a problem (ShaftInputProblem), the
// material is not one DIN 743 covers (ShaftMaterialOf), or it lacks a value the check needs.
Checked<ShaftEvaluation> EvaluateShaft(const ShaftInput& input, const CurrentMaterial& material);

}  // namespace vrk1
