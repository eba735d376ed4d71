#include "material/material_sources.h"

#include <tuple>

#include "util/strings.h"

namespace vrk1 {
namespace {

auto BaseValues(const BaseRecord& b) {
  return std::tie(b.groupNo, b.rm, b.re, b.e, b.a5, b.z, b.mue, b.rho);
}

auto FatigueValues(const FatigueRecord& f) {
  return std::tie(f.sigmaBF, f.tauF, f.sigmaW, f.sigmaBW, f.tauW, f.sigmaSch, f.sigmaBSch,
                  f.tauSch);
}

}  // namespace

std::string SourceText(const CurrentMaterial& material, int part) {
  const std::string text = Trim(material.sources.text[static_cast<size_t>(part)]);
  return text.empty() ? std::string("nicht angegeben") : text;
}

std::string SourceLine(const CurrentMaterial& material, int part) {
  return "Quelle: " + SourceText(material, part);
}

bool PartChanged(const CurrentMaterial& before, const CurrentMaterial& after, int part) {
  switch (part) {
    case kPartBase:
      return BaseValues(before.base) != BaseValues(after.base);
    case kPartFatigue:
      return FatigueValues(before.fatigue) != FatigueValues(after.fatigue);
    case kPartChem:
      return before.chem.minPct != after.chem.minPct || before.chem.maxPct != after.chem.maxPct;
    default:
      for (int i = 0; i < kDesignationCount; ++i) {
        if (Trim(before.comp.designation[i]) != Trim(after.comp.designation[i])) return true;
      }
      return false;
  }
}

std::optional<int> PartLackingSource(const CurrentMaterial& before, const CurrentMaterial& after) {
  for (int part = kPartBase; part <= kPartComp; ++part) {
    if (!PartChanged(before, after, part)) continue;
    const std::string source = Trim(after.sources.text[static_cast<size_t>(part)]);
    if (source.empty() || source == Trim(before.sources.text[static_cast<size_t>(part)])) {
      return part;
    }
  }
  return std::nullopt;
}

}  // namespace vrk1
