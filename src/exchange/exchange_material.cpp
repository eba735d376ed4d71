#include "exchange/exchange_material.h"

#include <algorithm>

#include "util/code_pages.h"
#include "util/strings.h"
#include "util/visible_text.h"

namespace vrk1 {
namespace {

std::string Utf8Of(const std::string& oem) {
  return Cp850ToUtf8(VisibleText(Trim(oem)));
}

std::string OemOf(const std::string& utf8, size_t width) {
  return Utf8ToCp850(utf8).substr(0, width);
}

}  // namespace

bool ExchangeMaterial::HasComposition() const {
  const auto given = [](double v) { return v != 0; };
  return std::any_of(minPct.begin(), minPct.end(), given) ||
         std::any_of(maxPct.begin(), maxPct.end(), given);
}

ExchangeMaterial ExchangeMaterialOf(const CurrentMaterial& m) {
  ExchangeMaterial x;
  x.identCode = Utf8Of(m.base.identCode);
  x.name = Utf8Of(m.base.name);
  x.materialNo = Utf8Of(m.base.materialNo);
  x.groupName = Utf8Of(m.group.groupName);
  x.info1 = Utf8Of(m.base.info1);
  x.info2 = Utf8Of(m.base.info2);
  if (m.size.size.Stored()) x.sizeClass = Utf8Of(SizeClassText(m.size.size));
  for (size_t i = 0; i < x.designations.size(); ++i) {
    x.designations[i] = Utf8Of(m.comp.designation[i]);
  }
  for (size_t i = 0; i < x.sources.size(); ++i) x.sources[i] = Utf8Of(m.sources.text[i]);
  x.groupNo = m.base.groupNo;
  x.rm = m.base.rm;
  x.re = m.base.re;
  x.e = m.base.e;
  x.a5 = m.base.a5;
  x.z = m.base.z;
  x.mue = m.base.mue;
  x.rho = m.base.rho;
  for (size_t i = 0; i < kFatigueValues.size(); ++i) {
    x.fatigue[i] = m.fatigue.*kFatigueValues[i].field;
  }
  x.minPct = m.chem.minPct;
  x.maxPct = m.chem.maxPct;
  return x;
}

CurrentMaterial CatalogueMaterialOf(const ExchangeMaterial& x) {
  CurrentMaterial m;
  BaseRecord& b = m.base;
  b.identCode = OemOf(x.identCode, kIdentCodeWidth);
  b.name = OemOf(x.name, kNameWidth);
  b.materialNo = OemOf(x.materialNo, kMaterialNoWidth);
  b.groupNo = x.groupNo;
  b.rm = x.rm;
  b.re = x.re;
  b.e = x.e;
  b.a5 = x.a5;
  b.z = x.z;
  b.mue = x.mue;
  b.rho = x.rho;
  b.info1 = OemOf(x.info1, kInfoWidth);
  b.info2 = OemOf(x.info2, kInfoWidth);
  m.group.groupNo = x.groupNo;
  m.group.groupName = OemOf(x.groupName, kGroupNameWidth);
  for (size_t i = 0; i < kFatigueValues.size(); ++i) {
    m.fatigue.*kFatigueValues[i].field = x.fatigue[i];
  }
  m.chem.minPct = x.minPct;
  m.chem.maxPct = x.maxPct;
  for (size_t i = 0; i < x.designations.size(); ++i) {
    m.comp.designation[i] = OemOf(x.designations[i], static_cast<size_t>(kDesignationWidths[i]));
  }
  for (size_t i = 0; i < x.sources.size(); ++i) {
    m.sources.text[i] = OemOf(x.sources[i], kSourceWidth);
  }
  m.fatigue.identCode = m.chem.identCode = m.comp.identCode = b.identCode;
  return m;
}

}  // namespace vrk1
