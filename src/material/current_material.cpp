#include "material/current_material.h"

#include "help/remarks_list.h"

namespace vrk1 {

bool GroupHasThickness(const CurrentMaterial& material) {
  return material.group.groupNo >= kFirstSizedGroup && material.group.groupNo <= kLastSizedGroup;
}

void ClearRemarks(CurrentMaterial& material, RemarksList& remarks) {
  remarks.Clear();
  material.materialInvalid = false;
}

void DeriveMaterialValues(CurrentMaterial& material, RemarksList& remarks) {
  ClearRemarks(material, remarks);
  for (const std::string& remark : material.readRemarks) remarks.Add(remark);
  const BaseRecord& base = material.base;
  material.shearModulus =
      base.e > 0 && base.mue > 0 ? static_cast<double>(base.e) / (2 * (1 + base.mue)) : 0;
  if (!GroupHasThickness(material)) material.thickness = kDefaultThickness;
  if (material.thickness == 0) material.thickness = kDefaultThickness;
}

}  // namespace vrk1
