/*
 * Builds a comparison of several materials in one load case. It picks the Smith and Haigh kinds
 * that have a load case, reports the first material lacking a needed value, and merges the
 * materials' axis ranges into one request. It then draws each envelope in its own pen and line
 * style and builds the key rows and the text column. All functions share the material order: index
 * i decides the pen and line style everywhere, and the first material supplies the labels, the
 * title and the operating point.
 */
#include "diagrams/comparison.h"

#include <algorithm>
#include <array>

#include "diagrams/diagram_kinds.h"
#include "diagrams/fatigue_model.h"
#include "diagrams/safety_factors.h"
#include "material/current_material.h"
#include "util/math_helpers.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr std::array<int, kMaxComparedMaterials> kPens = {19, 21, 18};
constexpr size_t kMaxTextLineLength = 24;

// The labels of F, W and Sch by load case, as the material's text column writes them.
constexpr std::array<std::array<const char*, 3>, 3> kValueLabels = {{
    {"Re", "sig.W", "sig.Sch"},
    {"sig.bF", "sig.bW", "sig.bSch"},
    {"tau tF", "tau W", "tau sch"},
}};

}  // namespace

bool IsComparisonKind(DiagramKind kind) {
  return DescribeDiagram(kind).loadCase != 0;
}

std::vector<DiagramKind> ComparisonKinds() {
  std::vector<DiagramKind> kinds;
  for (int number = 1; number <= DiagramNumber(kLastDiagramKind); ++number) {
    // Every number from 1 to the last kind's number maps to a kind, so the dereference holds.
    const DiagramKind kind = *DiagramKindFromNumber(number);
    if (IsComparisonKind(kind)) kinds.push_back(kind);
  }
  return kinds;
}

int ComparisonPen(size_t index) {
  // Indices past the table share its last pen: index 5 gets 18, the same as index 2.
  return kPens[std::min(index, kPens.size() - 1)];
}

std::string MissingComparisonValue(const std::vector<CurrentMaterial>& materials,
                                   const DiagramDescriptor& diagram) {
  for (const CurrentMaterial& m : materials) {
    if (const char* message = MissingFatigueValue(m, diagram.loadCase)) {
      // Only the first material lacking a value is reported; the materials after it are not
      // checked.
      return Trim(m.base.name) + ": " + message;
    }
  }
  return "";
}

AxisRequest ComparisonAxes(const DiagramDescriptor& diagram,
                           const std::vector<CurrentMaterial>& materials, const StressInput& stress,
                           const NumberSettings& numbers, SizeInfluence model) {
  // Labels and title come from the first material. Because the union starts from it as well, the
  // loop's first pass changes nothing.
  AxisRequest request = DiagramAxes(diagram, materials.front(), numbers);
  for (const CurrentMaterial& m : materials) {
    const AxisRequest single = DiagramAxes(diagram, m, numbers);
    request.xmin = std::min(request.xmin, single.xmin);
    request.xmax = std::max(request.xmax, single.xmax);
    request.ymin = std::min(request.ymin, single.ymin);
    request.ymax = std::max(request.ymax, single.ymax);
  }
  if (diagram.curves == DiagramCurves::Haigh) {
    // No fixed range here: the amplitudes reach W at most (and the operating point's), far
    // below F, so a range up to F would leave the upper half of the diagram empty.
    request.ymax = 0;
    for (const CurrentMaterial& m : materials) {
      const FatigueCurveInput in = CurveInputFor(m, stress, numbers, diagram.loadCase, model);
      // Each material's W, and the y of its HaighCorner from F, W and Sch, can raise the maximum;
      // the single diagrams' F no longer does.
      request.ymax = std::max({request.ymax, in.W, HaighCorner(in.F, in.W, in.Sch).y});
    }
  }
  // The operating point is marked on the first material's curve.
  HoldOperatingPoint(request, diagram.curves,
                     CurveInputFor(materials.front(), stress, numbers, diagram.loadCase, model));
  return request;
}

void AddComparisonCurves(DiagramPlot& plot, const DiagramDescriptor& diagram,
                         const std::vector<CurrentMaterial>& materials, const StressInput& stress,
                         const NumberSettings& numbers, SizeInfluence model) {
  const int loadCase = diagram.loadCase;
  std::vector<FatigueCurveInput> inputs;
  for (const CurrentMaterial& m : materials) {
    inputs.push_back(CurveInputFor(m, stress, numbers, loadCase, model));
  }
  // One 45-degree line, the longest, covers the others.
  const auto longest = std::max_element(
      inputs.begin(), inputs.end(),
      [](const FatigueCurveInput& a, const FatigueCurveInput& b) { return a.F < b.F; });
  for (size_t i = 0; i < inputs.size(); ++i) {
    FatigueCurveInput& in = inputs[i];
    in.pen = ComparisonPen(i);
    in.lineStyle = SharedCurveLineStyle(i);
    // max_element returns the first of equal maxima, so exactly one input draws the reference
    // line. The address comparison holds because inputs is not resized after longest is taken.
    in.referenceLine = &in == &*longest;
    // Later materials get operating load case 0, which leaves the operating point to the first
    // material's input.
    if (i > 0) in.operatingLoadCase = 0;
    if (diagram.curves == DiagramCurves::Smith) AddSmithCurve(plot, in);
    if (diagram.curves == DiagramCurves::Haigh) AddHaighCurve(plot, in);
  }
}

std::vector<KeyRow> ComparisonKeyRows(const std::vector<CurrentMaterial>& materials,
                                      const DiagramDescriptor& diagram, SizeInfluence model) {
  const auto same = [&](const CurrentMaterial& a, const CurrentMaterial& b) {
    const ReducedFatigue x = ReducedFatigueValues(a, diagram.loadCase, model);
    const ReducedFatigue y = ReducedFatigueValues(b, diagram.loadCase, model);
    return NearlyEqual(x.F, y.F) && NearlyEqual(x.W, y.W) && NearlyEqual(x.Sch, y.Sch);
  };
  std::vector<KeyRow> rows;
  for (size_t i = 0; i < materials.size(); ++i) {
    std::string name = Trim(materials[i].base.name);
    for (size_t k = 0; k < i; ++k) {
      // Each material is compared only with the earlier ones, and the first match names the row:
      // if C equals both A and B, its row reads "C (deckungsgleich mit A)".
      if (!same(materials[i], materials[k])) continue;
      name += " (deckungsgleich mit " + Trim(materials[k].base.name) + ")";
      break;
    }
    rows.push_back({ComparisonPen(i), std::move(name), SharedCurveLineStyle(i)});
  }
  return rows;
}

std::vector<BlockLine> ComparisonBlockLines(const std::vector<CurrentMaterial>& materials,
                                            const DiagramDescriptor& diagram,
                                            std::string_view firstTextLine,
                                            const StressInput& stress,
                                            const NumberSettings& numbers, SizeInfluence model) {
  const int loadCase = diagram.loadCase;
  // kValueLabels has three rows, so loadCase must be 1 to 3.
  const auto& labels = kValueLabels[loadCase - 1];
  std::vector<BlockLine> lines;
  auto text = [&lines](std::string t) {
    lines.push_back({BlockLine::Kind::Text, 0, std::move(t), 0});
  };
  // The column opens in the first pen so that the first text line is written in it; each material
  // then switches to its own pen.
  lines.push_back({BlockLine::Kind::Pen, ComparisonPen(0), {}, 0});
  if (firstTextLine.size() <= kMaxTextLineLength) text(std::string(firstTextLine));
  bool withSafety = false;
  for (size_t i = 0; i < materials.size(); ++i) {
    const CurrentMaterial& m = materials[i];
    lines.push_back({BlockLine::Kind::Pen, ComparisonPen(i), {}, 0});
    text(m.base.name);
    text("Vrk-Nr.: " + m.base.materialNo);
    text("Ident-Nr.: " + m.base.identCode);
    const ReducedFatigue v = ReducedFatigueValues(m, loadCase, model);
    const double values[3] = {v.F, v.W, v.Sch};
    for (size_t k = 0; k < 3; ++k) {
      lines.push_back({BlockLine::Kind::Value, 0, labels[k], values[k]});
    }
    // Safety factors are listed only for the load case the operating point was entered for; other
    // load cases show the values alone.
    if (stress.loadCase != loadCase) continue;
    if (const auto safety = OperatingPointSafety(m, stress, model)) {
      withSafety = true;
      for (std::string& line : SafetyFactorLines(*safety, numbers)) text(std::move(line));
    }
  }
  // The column returns to the first pen for the closing lines, and the meaning text follows only
  // if some material printed safety factors.
  lines.push_back({BlockLine::Kind::Pen, ComparisonPen(0), {}, 0});
  if (withSafety) {
    for (std::string& line : SafetyMeaningLines()) text(std::move(line));
  }
  return lines;
}

}  // namespace vrk1
