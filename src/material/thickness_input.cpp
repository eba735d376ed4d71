#include "material/thickness_input.h"

#include "material/current_material.h"
#include "util/prompts.h"

namespace vrk1 {

void EnterThickness(CurrentMaterial& material, RemarksList& remarks, Prompts& prompts,
                    CommandFlags& flags) {
  if (!GroupHasThickness(material)) {
    prompts.ErrorMessage("Not possible for this material type");
    flags.AbortFlag = true;
    return;
  }
  flags.CurrentHelpNumber = kHelpThickness;
  double thickness = material.thickness;
  prompts.AskLength("Materialdicke bzw. Durchmesser d ", thickness, kMinThickness, kMaxThickness);
  if (flags.AbortFlag) return;
  material.thickness = thickness;
  DeriveMaterialValues(material, remarks);
}

}  // namespace vrk1
