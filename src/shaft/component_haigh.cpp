#include "shaft/component_haigh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diagrams/diagram_kinds.h"
#include "diagrams/diagram_values.h"
#include "diagrams/fatigue_model.h"
#include "diagrams/static_curves.h"
#include "material/load_cases.h"
#include "shaft/shaft_sheet.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/prompts.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr double kMarkerRadius = 0.01;  // of the range, as the material diagrams mark points
constexpr int kMaterialLineStyle = 2;   // dash-dotted: the unnotched bar beside the part
constexpr int kOverloadPathStyle = 3;   // dashed: how the overload reaches the limit

int LoadCaseOf(ShaftLoad load) {
  return static_cast<int>(LoadIndex(load)) + kLoadTension;
}

void AddPath(DiagramPlot& plot, const std::vector<Point2D>& points, double scale) {
  if (points.empty()) return;
  plot.MoveTo(points[0].x * scale, points[0].y * scale);
  for (size_t i = 1; i < points.size(); ++i) plot.LineTo(points[i].x * scale, points[i].y * scale);
}

// The project's check, or the failure shown through prompts.
Result<ShaftEvaluation> Evaluated(const std::optional<ShaftInput>& input,
                                  const CurrentMaterial& material, Prompts& prompts) {
  if (!input) {
    return prompts.Fail(Oem("Kein Wellennachweis eingegeben (Bearbeiten, Wellennachweis)"));
  }
  Checked<ShaftEvaluation> evaluation = EvaluateShaft(*input, material);
  if (!evaluation) return prompts.Fail(evaluation.refusal);
  return std::move(*evaluation.value);
}

}  // namespace

Result<PreparedDiagram> ShaftHaighFor(const std::optional<ShaftInput>& input,
                                      const CurrentMaterial& material,
                                      std::string_view firstTextLine, const NumberSettings& numbers,
                                      Prompts& prompts) {
  Result<ShaftEvaluation> evaluation = Evaluated(input, material, prompts);
  if (!evaluation) return evaluation.What();
  return ComponentHaighDiagram(*input, *evaluation, material, firstTextLine, numbers);
}

Result<std::string> ShaftHaighValuesFor(const std::optional<ShaftInput>& input,
                                        const CurrentMaterial& material,
                                        const NumberSettings& numbers, Prompts& prompts) {
  Result<ShaftEvaluation> evaluation = Evaluated(input, material, prompts);
  if (!evaluation) return evaluation.What();
  return ComponentHaighValuesCsv(*input, *evaluation, material, numbers);
}

ShaftLoad ShownLoad(const ShaftResult& result) {
  ShaftLoad shown = ShaftLoad::Bending;
  double most = -1;
  bool anyAmplitude = false;
  for (ShaftLoad load : kShaftLoads) anyAmplitude = anyAmplitude || result.Of(load).amplitude > 0;
  for (ShaftLoad load : kShaftLoads) {
    const LoadFactors& f = result.Of(load);
    double used = 0;
    if (anyAmplitude) {
      if (!(f.amplitude > 0)) continue;
      used = f.adk && *f.adk > 0 ? f.amplitude / *f.adk : std::numeric_limits<double>::infinity();
    } else {
      used = f.maximum / f.fk;
    }
    if (used > most) {
      most = used;
      shown = load;
    }
  }
  return shown;
}

std::vector<Point2D> ComponentLimitLine(const LoadFactors& f) {
  const double w = f.wk, fk = f.fk, psi = f.psi;
  if (w >= fk) return {{0, fk}, {fk, 0}};
  if (psi < 1) {
    const double x = (fk - w) / (1 - psi);
    const double y = w - psi * x;
    if (y > 0) return {{0, w}, {x, y}, {fk, 0}};
  }
  return {{0, w}, {w / psi, 0}};
}

std::vector<Point2D> MaterialLimitLine(const CurrentMaterial& material,
                                       const ShaftEvaluation& evaluation, ShaftLoad load) {
  const FatigueValues raw = RawFatigueValues(material, LoadCaseOf(load));
  if (!raw.Complete()) return {};
  const ShaftMaterial& m = evaluation.material;
  const double fatigue = m.k1Tensile * evaluation.result.Of(load).k2;
  return HaighEnvelope(static_cast<double>(raw.F) * m.k1Yield, static_cast<double>(raw.W) * fatigue,
                       static_cast<double>(raw.Sch) * fatigue);
}

Point2D OperatingPoint(const ShaftResult& result, ShaftLoad load) {
  const double mean =
      load == ShaftLoad::Torsion ? result.equivalentShearMean : result.equivalentMean;
  return {mean, result.Of(load).amplitude};
}

std::optional<Point2D> LimitPoint(const ShaftResult& result, ShaftLoad load,
                                  OverloadCase overload) {
  const LoadFactors& f = result.Of(load);
  if (!f.adk) return std::nullopt;
  const Point2D point = OperatingPoint(result, load);
  if (overload == OverloadCase::ConstantMean) return Point2D{point.x, *f.adk};
  if (!(point.y > 0)) return std::nullopt;
  return Point2D{point.x / point.y * *f.adk, *f.adk};
}

PreparedDiagram ComponentHaighDiagram(const ShaftInput& input, const ShaftEvaluation& evaluation,
                                      const CurrentMaterial& material,
                                      std::string_view firstTextLine,
                                      const NumberSettings& numbers) {
  const ShaftResult& result = evaluation.result;
  const ShaftLoad load = ShownLoad(result);
  const LoadFactors& f = result.Of(load);
  const bool torsion = load == ShaftLoad::Torsion;
  const double scale = StressToDisplay(numbers, 1.0);
  const std::vector<Point2D> component = ComponentLimitLine(f);
  const std::vector<Point2D> bar = MaterialLimitLine(material, evaluation, load);
  const Point2D point = OperatingPoint(result, load);
  const std::optional<Point2D> limit = LimitPoint(result, load, input.overload);

  double top = std::max({f.fk, point.x, point.y});
  for (const Point2D& p : bar) top = std::max({top, p.x, p.y});
  top *= scale;

  PreparedDiagram diagram;
  const std::string unit = StressUnitLabel(numbers) + "]";
  diagram.axes.xLabel = std::string(torsion ? "tau mv [" : "Sig.mv [") + unit;
  diagram.axes.yLabel = std::string(torsion ? "tau a [" : "Sig.a [") + unit;
  diagram.axes.title =
      "    Bauteil-Haigh-Diagramm " + Oem(kLoadCaseNames[LoadIndex(load)]) + " (d=" +
      ThicknessText(DescribeDiagram(DiagramKind::ShaftHaigh), result.nominalDiameter, numbers);
  diagram.axes.xmax = diagram.axes.ymax = top;

  const int pen = LoadCasePen(LoadCaseOf(load));
  DiagramPlot& plot = diagram.curves;
  plot.Pen(kPenReference);
  plot.Line(0, 0, top, top);
  plot.Pen(pen);
  if (!bar.empty()) {
    plot.LineStyle(kMaterialLineStyle);
    AddPath(plot, bar, scale);
    plot.LineStyle(0);
  }
  AddPath(plot, component, scale);
  const double r = kMarkerRadius * top;
  plot.Pen(kPenOperatingPoint);
  plot.Line(point.x * scale, 0, point.x * scale, point.y * scale);
  plot.Circle(point.x * scale, point.y * scale, r);
  if (limit) {
    const Point2D from = input.overload == OverloadCase::ConstantMean ? point : Point2D{0, 0};
    plot.LineStyle(kOverloadPathStyle);
    plot.Line(from.x * scale, from.y * scale, limit->x * scale, limit->y * scale);
    plot.LineStyle(0);
    plot.Circle(limit->x * scale, limit->y * scale, r);
  }

  diagram.key.push_back({pen, "Bauteil DIN 743", 0});
  if (!bar.empty()) {
    diagram.key.push_back(
        {pen, "Stab d = " + MillimetresText(result.nominalDiameter) + " mm", kMaterialLineStyle});
  }

  BlockColumn column;
  column.Pen(kPenCurve);
  column.MaterialHead(material, firstTextLine);
  for (const std::string& line : ShaftColumnLines(input, result, load, numbers)) {
    column.Text(line);
  }
  const std::string sigma = torsion ? "tau" : "sig.";
  column.Value(sigma + "WK", f.wk);
  if (f.adk) column.Value(sigma + "ADK", *f.adk);
  column.Value(sigma + "FK", f.fk);
  column.Pen(kPenOperatingPoint);
  for (const std::string& line : ShaftVerdictLines(result, numbers)) column.Text(line);
  diagram.column = column.Take();
  return diagram;
}

std::string ComponentHaighValuesCsv(const ShaftInput& input, const ShaftEvaluation& evaluation,
                                    const CurrentMaterial& material,
                                    const NumberSettings& numbers) {
  const ShaftResult& result = evaluation.result;
  const ShaftLoad load = ShownLoad(result);
  const std::string diagram = "Bauteil-Haigh";
  const std::string loadName = Oem(kLoadCaseNames[LoadIndex(load)]);
  const double scale = StressToDisplay(numbers, 1.0);
  DiagramValuesTable table(numbers);
  table.Header(StressUnitLabel(numbers));
  const auto line = [&](const std::string& owner, const std::vector<Point2D>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
      const bool first = i == 0, last = i + 1 == points.size();
      const std::string name = first  ? "Wechselfestigkeit"
                               : last ? Oem("Fließgrenze")
                                      : "Ecke " + std::to_string(i);
      table.Add({diagram, loadName, owner + " " + name, points[i].x * scale, points[i].y * scale,
                 std::nullopt});
    }
  };
  line("Werkstoff", MaterialLimitLine(material, evaluation, load));
  line("Bauteil", ComponentLimitLine(result.Of(load)));
  const Point2D point = OperatingPoint(result, load);
  table.Add({diagram, loadName, "Betriebspunkt", point.x * scale, point.y * scale, std::nullopt});
  if (const auto limit = LimitPoint(result, load, input.overload)) {
    table.Add({diagram, loadName,
               Oem("Grenzpunkt Überlastfall ") + std::to_string(static_cast<int>(input.overload)),
               limit->x * scale, limit->y * scale, std::nullopt});
  }
  table.Add({diagram, "", "S_D", std::nullopt, std::nullopt, result.fatigueSafety});
  table.Add({diagram, "", "S_F", std::nullopt, std::nullopt, result.yieldSafety});
  table.Add({diagram, "", "S_min", std::nullopt, std::nullopt, result.requiredSafety});
  table.Add({diagram, "", Oem(std::string("Nachweis ") + VerdictText(result.Fulfilled())),
             std::nullopt, std::nullopt, std::nullopt});
  return table.Take();
}

}  // namespace vrk1
