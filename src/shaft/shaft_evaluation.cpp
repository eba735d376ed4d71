#include "shaft/shaft_evaluation.h"

#include "shaft/shaft_material.h"

namespace vrk1 {

Checked<ShaftEvaluation> EvaluateShaft(const ShaftInput& input, const CurrentMaterial& material) {
  if (auto problem = ShaftInputProblem(input)) return {std::nullopt, *problem};
  Checked<ShaftMaterial> values = ShaftMaterialOf(material, input.EffectiveDiameter());
  if (!values) return {std::nullopt, values.refusal};
  Checked<ShaftResult> checked = CheckShaft(input, *values.value);
  if (!checked) return {std::nullopt, checked.refusal};
  return {ShaftEvaluation{std::move(*values.value), std::move(*checked.value)}, ""};
}

}  // namespace vrk1
