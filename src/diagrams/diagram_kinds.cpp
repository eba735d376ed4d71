/*
 * Holds the table of diagram kinds, each with its names, curve family, load case, axis labels and
 * title start. From that table it derives the axis requests of single diagrams and of the
 * overview's Smith panels. A kind's number is both its enum value and its position plus one in the
 * table, so DiagramKindFromNumber and DescribeDiagram convert between them without a search. Axis
 * ranges come from the material's raw fatigue values converted for display, with a fixed fallback
 * range when an overview panel lacks those values.
 */
#include "diagrams/diagram_kinds.h"

#include <array>

#include "diagrams/fatigue_model.h"
#include "diagrams/static_curves.h"
#include "material/current_material.h"
#include "util/broken_promise.h"
#include "util/number_format.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr double kFallbackMax = 1000;  // N/mm²
constexpr double kFallbackMin = -500;  // N/mm²

using C = DiagramCurves;
using K = DiagramKind;

// In the order of the kind numbers.
constexpr std::array<DiagramDescriptor, DiagramNumber(kLastDiagramKind)> kDiagrams = {{
    {K::SmithTension, "Smith Zug/Druck", "SMITH", C::Smith, 1, "Sig.m [", "Sig.D [",
     " Smith-Diagramm Zug/Druck (d=", true},
    {K::SmithBending, "Smith Biegung", "SMITH", C::Smith, 2, "Sig.m [", "Sigma D [",
     "    Smith-Diagramm Biegung (d=", false},
    {K::SmithTorsion, "Smith Torsion", "SMITH", C::Smith, 3, "tau m [", "tau tD [",
     "    Smith-Diagramm Torsion (d=", false},
    {K::StressStrain, "Spannungs-Dehnungs-Diagramm", "SIG_EPS", C::StressStrain, 0, "", "", "",
     false},
    {K::Overview,
     "\x9A"
     "bersicht",
     "VRK1", C::Overview, 0, "", "", "", false},
    {K::HaighTension, "Haigh Zug/Druck", "HAIGH", C::Haigh, 1, "Sig.m [", "Sig.A [",
     "    Haigh-Diagramm Zug/Druck (d=", false},
    {K::HaighBending, "Haigh Biegung", "HAIGH", C::Haigh, 2, "Sig.m [", "Sig.A [",
     "    Haigh-Diagramm Biegung (d=", false},
    {K::HaighTorsion, "Haigh Torsion", "HAIGH", C::Haigh, 3, "tau m [", "tau A [",
     "    Haigh-Diagramm Torsion (d=", false},
    {K::SmithAll, "Smith alle Lastf\x84lle", "VRK1", C::Smith, 0, "Sig.m,tau m [", "Sig.D,tau D [",
     "    Smith-Diagramm (d=", false},
    {K::HaighAll, "Haigh alle Lastf\x84lle", "VRK1", C::Haigh, 0, "Sig.m,tau m [", "Sig.A,tau A [",
     "    Haigh-Diagramm (d=", false},
    {K::RmOfD, "Rm = f(d)", "VRK1", C::SizeRm, 0, "", "", "", false},
    {K::ReOfD, "Re = f(d)", "VRK1", C::SizeRe, 0, "", "", "", false},
    {K::ShaftHaigh, "Bauteil-Haigh (Wellennachweis)", "HAIGH", C::Prepared, 0, "", "", "", false},
}};

}  // namespace

std::optional<DiagramKind> DiagramKindFromNumber(int number) {
  if (number < 1 || number > static_cast<int>(kDiagrams.size())) return std::nullopt;
  // Any number from 1 to the table size is a kind, so the cast needs no lookup.
  return static_cast<DiagramKind>(number);
}

const DiagramDescriptor& DescribeDiagram(DiagramKind kind) {
  const int number = DiagramNumber(kind);
  // The check keeps the index below within the table.
  VRK1_EXPECTS(DiagramKindFromNumber(number).has_value(),
               "no diagram kind " + std::to_string(number));
  return kDiagrams[static_cast<size_t>(number - 1)];
}

std::string ThicknessText(const DiagramDescriptor& diagram, double thickness,
                          const NumberSettings& numbers) {
  const std::string value = diagram.thicknessAsLength
                                ? FormatLength(numbers, thickness)
                                : FormatSig(numbers, LengthToDisplay(numbers, thickness));
  return value + LengthUnitLabel(numbers) + ")";
}

AxisRequest DiagramAxes(const DiagramDescriptor& diagram, const CurrentMaterial& material,
                        const NumberSettings& numbers, SizeInfluence model) {
  switch (diagram.curves) {
    case C::StressStrain:
      return StressStrainAxes(material, numbers, false);
    case C::SizeRm:
    case C::SizeRe:
      return SizeAxes(material, numbers, diagram.curves == C::SizeRm, model);
    case C::Overview:
      return {};  // its panels have their own axes
    case C::Prepared:
      return {};  // prepared with its curves
    case C::Smith:
    case C::Haigh:
      break;
  }
  AxisRequest r;
  // Both axis labels end in an open bracket that the stress unit label and "]" close.
  const std::string unit = StressUnitLabel(numbers) + "]";
  r.xLabel = diagram.xLabel + unit;
  r.yLabel = diagram.yLabel + unit;
  r.title = diagram.title + ThicknessText(diagram, material.thickness, numbers);
  // The combined diagrams take the bending range.
  const int loadCase = diagram.AllLoadCases() ? kLoadBending : diagram.loadCase;
  const FatigueValues v = RawFatigueValues(material, loadCase);
  auto shown = [&](int64_t value) { return StressToDisplay(numbers, static_cast<double>(value)); };
  r.xmin = 0;
  r.xmax = shown(v.F);
  // F bounds both axes from above; a Smith diagram reaches down to -W, and a Haigh diagram starts
  // at 0. For example, F 900 and W 400 give x 0..900 and y -400..900 for Smith, or y 0..900 for
  // Haigh.
  r.ymin = diagram.curves == C::Smith ? -shown(v.W) : 0;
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
  // loadCase must be 1 to 3 to index kTexts.
  const auto& texts = kTexts[loadCase - 1];
  const FatigueValues v = RawFatigueValues(material, loadCase);
  AxisRequest r;
  r.xLabel = texts[0];
  r.yLabel = texts[1];
  r.title = texts[2];
  // With incomplete values the panel falls back to -500..1000 N/mm², converted for display, with y
  // reaching the same maximum as x.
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
