#include "material/current_material.h"

#include <charconv>
#include <cmath>

#include "util/remarks_list.h"

namespace vrk1 {

bool GroupHasThickness(const CurrentMaterial& material) {
  return material.group.groupNo >= kFirstSizedGroup && material.group.groupNo <= kLastSizedGroup;
}

bool HasNoYieldPoint(const CurrentMaterial& material) {
  return material.base.rm > 0 && material.base.re >= material.base.rm;
}

std::string MillimetresText(double mm) {
  char text[32];
  const auto [end, ec] =
      std::to_chars(text, text + sizeof text, std::round(mm * 10) / 10, std::chars_format::general);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

std::string SizeClassText(const SizeClass& size) {
  const std::string upTo = "d <= " + MillimetresText(size.to) + " mm";
  return size.from > 0 ? MillimetresText(size.from) + " < " + upTo : upTo;
}

const SizeSibling* RowHoldingThickness(const CurrentMaterial& material) {
  for (const SizeSibling& row : material.size.siblings) {
    if (row.size.Holds(material.thickness)) return &row;
  }
  return nullptr;
}

void ClearRemarks(CurrentMaterial& material, RemarksList& remarks) {
  remarks.Clear();
  material.materialInvalid = false;
}

void DeriveMaterialValues(CurrentMaterial& material, RemarksList& remarks) {
  ClearRemarks(material, remarks);
  for (const std::string& remark : material.readRemarks) remarks.Add(remark);
  const BaseRecord& base = material.base;
  const bool isotropic = material.group.groupNo != kFibreCompositeGroup;
  material.shearModulus = isotropic && base.e > 0 && base.mue > 0
                              ? static_cast<double>(base.e) / (2 * (1 + base.mue))
                              : 0;
  if (!GroupHasThickness(material)) material.thickness = kDefaultThickness;
  if (material.thickness == 0) material.thickness = kDefaultThickness;
}

}  // namespace vrk1
