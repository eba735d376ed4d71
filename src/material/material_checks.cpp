#include "material/material_checks.h"

#include <vector>

#include "material/plausible_values.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/units.h"
#include "util/visible_text.h"

namespace vrk1 {
namespace {

struct CheckedValue {
  const char* label;  // the form's caption (UTF-8)
  double value;       // as stored: stresses in N/mm²
  ValueRange range;   // as stored
  bool stress = false;
  const char* unit = "";  // UTF-8; stresses take the unit system's
};

std::vector<CheckedValue> FormValues(const CurrentMaterial& m) {
  const auto stress = [](const char* label, int64_t value, ValueRange range) {
    return CheckedValue{label, static_cast<double>(value), OrNone(range), true};
  };
  const BaseRecord& b = m.base;
  const FatigueRecord& f = m.fatigue;
  return {
      stress("Zugfestigkeit Rm", b.rm, kStrengthRange),
      stress("Streckgrenze Re", b.re, kStrengthRange),
      stress("Elastizitätsmodul E", b.e, kModulusRange),
      {"Querkontraktionszahl µ", b.mue, kPoissonRange},
      {"Bruchdehnung A5", b.a5, kPercentRange, false, "%"},
      {"Brucheinschnürung Z", b.z, kPercentRange, false, "%"},
      {"Dichte", b.rho, OrNone(kDensityRange), false, "kg/dm³"},
      stress("Wechselfestigkeit  Sigma w", f.sigmaW, kStrengthRange),
      stress("Schwellfestigkeit  Sigma sch", f.sigmaSch, kStrengthRange),
      stress("Max.Biegespannung  Sigma bF", f.sigmaBF, kStrengthRange),
      stress("Wechselfestigkeit  Sigma bw", f.sigmaBW, kStrengthRange),
      stress("Schwellfestigkeit  Sigma bsch", f.sigmaBSch, kStrengthRange),
      stress("Max.Schubspannung  Tau F", f.tauF, kStrengthRange),
      stress("Wechselfestigkeit  Tau w", f.tauW, kStrengthRange),
      stress("Schwellfestigkeit  Tau sch", f.tauSch, kStrengthRange),
  };
}

std::optional<std::string> RefusedNumber(const NumberSettings& numbers, const CheckedValue& v) {
  const double factor = v.stress ? StressToDisplay(numbers, 1.0) : 1.0;
  const ValueRange shown = v.range.Scaled(factor);
  if (shown.Contains(v.value * factor)) return std::nullopt;
  const std::string unit = v.stress ? StressUnitLabel(numbers) : Oem(v.unit);
  std::string label = Oem(v.label) + " = " + Trim(FormatSig(numbers, v.value * factor));
  if (!unit.empty()) label += " " + unit;
  return RangeRefusal(numbers, label, shown, unit);
}

std::optional<std::string> RefusedText(const CurrentMaterial& m) {
  const BaseRecord& b = m.base;
  const std::pair<const char*, const std::string*> texts[] = {{"Werkstoff", &b.name},
                                                              {"Werkstoff Nr", &b.materialNo},
                                                              {"Ident Nr", &b.identCode},
                                                              {"Info 1", &b.info1},
                                                              {"Info 2", &b.info2}};
  for (const auto& [label, text] : texts) {
    if (HasControlCharacter(*text)) return ControlCharacterRefusal(Oem(label));
  }
  for (int i = 0; i < kDesignationCount; ++i) {
    if (HasControlCharacter(m.comp.designation[static_cast<size_t>(i)])) {
      return ControlCharacterRefusal(Oem(kDesignationLabels[static_cast<size_t>(i)]));
    }
  }
  return std::nullopt;
}

}  // namespace

std::string YieldAboveTensileRefusal() {
  return Oem("Streckgrenze Re: größer als die Zugfestigkeit Rm !");
}

std::string CompositionOrderRefusal(int element) {
  return Oem(kElementLabels[static_cast<size_t>(element)]) + Oem(": Min. % größer als Max. % !");
}

std::string CompositionLabel(int element, bool maximum) {
  return Oem(kElementLabels[static_cast<size_t>(element)]) + (maximum ? " Max. %" : " Min. %");
}

std::optional<std::string> RefusedMaterialValues(const CurrentMaterial& material,
                                                 const NumberSettings& numbers) {
  for (const CheckedValue& value : FormValues(material)) {
    if (auto refusal = RefusedNumber(numbers, value)) return refusal;
  }
  if (material.base.re > material.base.rm) return YieldAboveTensileRefusal();
  const ChemRecord& c = material.chem;
  for (int k = 0; k < kElementCount; ++k) {
    const auto i = static_cast<size_t>(k);
    for (const bool maximum : {false, true}) {
      const double value = maximum ? c.maxPct[i] : c.minPct[i];
      if (!kCompositionRange.Contains(value)) {
        const std::string label =
            CompositionLabel(k, maximum) + " = " + Trim(FormatSig(numbers, value));
        return RangeRefusal(numbers, label, kCompositionRange);
      }
    }
    // A maximum of 0 means none is given ("Al at least 0.02 %").
    if (c.maxPct[i] > 0 && c.minPct[i] > c.maxPct[i]) return CompositionOrderRefusal(k);
  }
  return RefusedText(material);
}

}  // namespace vrk1
