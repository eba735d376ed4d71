#include "diagrams/diagram_kinds.h"

#include <array>

#include "diagrams/fatigue_model.h"
#include "diagrams/static_curves.h"
#include "material/current_material.h"
#include "util/number_format.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr double kFallbackMax = 1000;  // N/mm²
constexpr double kFallbackMin = -500;  // N/mm²

// Labels and title start of the fatigue diagrams; the unit follows each label.
struct FatigueKindText {
  int kind;
  const char* xLabel;
  const char* yLabel;
  const char* title;
};
constexpr std::array<FatigueKindText, 8> kFatigueKinds = {{
    {1, "Sig.m [", "Sig.D [", " Smith-Diagramm Zug/Druck (d="},
    {2, "Sig.m [", "Sigma D [", "    Smith-Diagramm Biegung (d="},
    {3, "tau m [", "tau tD [", "    Smith-Diagramm Torsion (d="},
    {6, "Sig.m [", "Sig.A [", "    Haigh-Diagramm Zug/Druck (d="},
    {7, "Sig.m [", "Sig.A [", "    Haigh-Diagramm Biegung (d="},
    {8, "tau m [", "tau A [", "    Haigh-Diagramm Torsion (d="},
    {9, "Sig.m,tau m [", "Sig.D,tau D [", "    Smith-Diagramm (d="},
    {10, "Sig.m,tau m [", "Sig.A,tau A [", "    Haigh-Diagramm (d="},
}};

}  // namespace

bool IsDiagramKind(int kind) {
  return kind >= 1 && kind <= 12;
}
bool IsSmithKind(int kind) {
  return (kind >= 1 && kind <= 3) || kind == kDiagramSmithAll;
}
bool IsHaighKind(int kind) {
  return (kind >= 6 && kind <= 8) || kind == kDiagramHaighAll;
}

int LoadCaseOfKind(int kind) {
  if (kind >= 1 && kind <= 3) return kind;
  if (kind >= 6 && kind <= 8) return kind - 5;
  return 0;
}

const char* DrawingName(int kind) {
  if (kind >= 1 && kind <= 3) return "SMITH";
  if (kind == kDiagramStressStrain) return "SIG_EPS";
  if (kind >= 6 && kind <= 8) return "HAIGH";
  return "VRK1";
}

std::string ThicknessText(int kind, double thickness, const NumberSettings& numbers) {
  const std::string value = kind == kDiagramSmithTension
                                ? FormatLength(numbers, thickness)
                                : FormatSig(numbers, LengthToDisplay(numbers, thickness));
  return value + LengthUnitLabel(numbers) + ")";
}

AxisRequest AxisRequestFor(int kind, const CurrentMaterial& material,
                           const NumberSettings& numbers) {
  if (kind == kDiagramStressStrain) return StressStrainAxes(material, numbers, false);
  if (kind == kDiagramRmOfD || kind == kDiagramReOfD) {
    return SizeAxes(material, numbers, kind == kDiagramRmOfD);
  }
  AxisRequest r;
  for (const FatigueKindText& t : kFatigueKinds) {
    if (t.kind != kind) continue;
    const std::string unit = StressUnitLabel(numbers) + "]";
    r.xLabel = t.xLabel + unit;
    r.yLabel = t.yLabel + unit;
    r.title = t.title + ThicknessText(kind, material.thickness, numbers);
  }
  // The combined diagrams take the bending range.
  const int loadCase = LoadCaseOfKind(kind) != 0 ? LoadCaseOfKind(kind) : kLoadBending;
  const FatigueValues v = RawFatigueValues(material, loadCase);
  auto shown = [&](int64_t value) { return StressToDisplay(numbers, static_cast<double>(value)); };
  r.xmin = 0;
  r.xmax = shown(v.F);
  r.ymin = IsSmithKind(kind) ? -shown(v.W) : 0;
  r.ymax = shown(v.F);
  return r;
}

AxisRequest OverviewSmithAxes(int loadCase, const CurrentMaterial& material,
                              const NumberSettings& numbers) {
  static constexpr std::array<std::array<const char*, 3>, 3> kTexts = {{
      {"Sig.M", "Sig.D", "    Smith-Diagramm Zug/Druck"},
      {"Sig.M", "Sig.D", "    Smith-Diagramm Biegung"},
      {"tau M", "tau tD", "    Smith-Diagramm Torsion"},
  }};
  const auto& texts = kTexts[loadCase - 1];
  const FatigueValues v = RawFatigueValues(material, loadCase);
  AxisRequest r;
  r.xLabel = texts[0];
  r.yLabel = texts[1];
  r.title = texts[2];
  if (v.Complete()) {
    r.xmin = 0;
    r.xmax = StressToDisplay(numbers, static_cast<double>(v.F));
    r.ymin = -StressToDisplay(numbers, static_cast<double>(v.W));
    r.ymax = r.xmax;
    return r;
  }
  // The fallback of the tension panel has its own x label.
  if (loadCase == kLoadTension) r.xLabel = "Sig.m";
  r.xmin = 0;
  r.xmax = StressToDisplay(numbers, kFallbackMax);
  r.ymin = StressToDisplay(numbers, kFallbackMin);
  r.ymax = r.xmax;
  return r;
}

}  // namespace vrk1
