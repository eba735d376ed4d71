#include "shaft/shaft_material.h"

#include "diagrams/size_factors.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The steel groups of the catalogue outside DIN 743-3's size curves.
constexpr int64_t kFirstOtherSteel = 5;  // spring steel
constexpr int64_t kLastOtherSteel = 8;   // cast steel

std::string NotCovered(const CurrentMaterial& m) {
  const std::string head = Oem("Wellennachweis nach DIN 743 nicht möglich für ") +
                           Trim(m.base.name) + " (" + Trim(m.group.groupName) + "): ";
  const int64_t group = m.group.groupNo;
  if (group >= kFirstOtherSteel && group <= kLastOtherSteel) {
    return head + Oem("DIN 743-3 nennt den Größeneinfluss K1 nur für Bau-, Einsatz-, Vergütungs- "
                      "und Nitrierstahl");
  }
  return head + Oem("DIN 743 gilt nur für Wellen aus Stahl");
}

}  // namespace

Checked<ShaftMaterial> ShaftMaterialOf(const CurrentMaterial& material, double effectiveDiameter) {
  if (material.materialInvalid) return {std::nullopt, Oem(kInvalidMaterialMessage)};
  if (Trim(material.base.identCode).empty()) {
    return {std::nullopt, Oem("Wellennachweis: zuerst einen Werkstoff wählen")};
  }
  if (Din743ClassOf(material) == Din743Class::None) return {std::nullopt, NotCovered(material)};
  // The size model reads the thickness: here the diameter at heat treatment.
  CurrentMaterial atSize = material;
  atSize.thickness = effectiveDiameter;
  const SizeScaling scaling(atSize, SizeInfluence::Din743);
  ShaftMaterial m;
  m.name = Trim(material.base.name);
  m.tensileStrength = static_cast<double>(material.base.rm);
  m.yieldStrength = static_cast<double>(material.base.re);
  if (material.hasFatigue) {
    m.fatigue = {static_cast<double>(material.fatigue.sigmaW),
                 static_cast<double>(material.fatigue.sigmaBW),
                 static_cast<double>(material.fatigue.tauW)};
  }
  m.fatigueBar = kCatalogueFatigueBar;
  m.k1Tensile = scaling.Factor(StrengthKind::Tensile);
  m.k1Yield = scaling.Factor(StrengthKind::Yield);
  m.sizeNotes.push_back(scaling.Description());
  if (auto other = scaling.OtherRowNote()) m.sizeNotes.push_back(*other);
  return {m, ""};
}

}  // namespace vrk1
