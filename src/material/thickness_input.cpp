#include "material/thickness_input.h"

#include "material/current_material.h"
#include "util/prompt_state.h"
#include "util/prompts.h"

namespace vrk1 {

Outcome EnterThickness(CurrentMaterial& material, RemarksList& remarks, Prompts& prompts,
                       PromptState& flags) {
  if (!GroupHasThickness(material)) return prompts.Fail("Not possible for this material type");
  flags.CurrentHelpNumber = kHelpThickness;
  double thickness = material.thickness;
  if (Outcome asked = prompts.AskLength("Materialdicke bzw. Durchmesser d ", thickness,
                                        kMinThickness, kMaxThickness);
      !asked) {
    return asked;
  }
  material.thickness = thickness;
  DeriveMaterialValues(material, remarks);
  return Outcome::Done();
}

}  // namespace vrk1
