#include "diagrams/static_curves.h"

#include "diagrams/fatigue_model.h"
#include "diagrams/size_factors.h"
#include "diagrams/stress_strain_curve.h"
#include "material/current_material.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr double kFallbackStrain = 30;    // %
constexpr double kFallbackStress = 1000;  // N/mm²
constexpr int kFirstSize = 1;             // mm: the thinnest part the size curve shows
constexpr int kLastSize = 300;            // mm

// The factor of the material's Rm (tensile) or Re at thickness d.
double SizeFactorAt(const CurrentMaterial& material, SizeInfluence model, bool tensile, double d) {
  CurrentMaterial at = material;
  at.thickness = d;
  return SizeScaling(at, model).Factor(tensile ? StrengthKind::Tensile : StrengthKind::Yield);
}

}  // namespace

bool CheckStressStrainValues(const CurrentMaterial& material, Prompts& prompts,
                             RemarksList& remarks) {
  const BaseRecord& b = material.base;
  const char* message = b.e == 0    ? "E-Modul = 0 !"
                        : b.rm == 0 ? "Rm = 0 !"
                        : b.re == 0 ? "Re = 0 !"
                                    : nullptr;
  if (!message) return true;
  prompts.ErrorMessage(message);
  remarks.Add(message);
  return false;
}

AxisRequest StressStrainAxes(const CurrentMaterial& material, const NumberSettings& numbers,
                             bool overview) {
  const BaseRecord& b = material.base;
  AxisRequest r;
  r.xLabel = overview ? "eps %" : "   eps.[%]";
  r.yLabel = overview ? "Sigma" : "Sigma [" + StressUnitLabel(numbers) + "]";
  r.title = "        Spannungs-Dehnungs-Diagramm";
  r.xmin = 0;
  r.xmax =
      b.a5 > 0 ? b.a5 : (b.e != 0 ? static_cast<double>(b.rm) / static_cast<double>(b.e) * 100 : 0);
  r.ymin = 0;
  r.ymax = StressToDisplay(numbers, static_cast<double>(b.rm));
  return r;
}

AxisRequest StressStrainFallbackAxes(const NumberSettings& numbers) {
  AxisRequest r;
  r.xLabel = "eps %";
  r.yLabel = "Sigma";
  r.title = "        Spannungs-Dehnungs-Diagramm";
  r.xmin = 0;
  r.xmax = kFallbackStrain;
  r.ymin = 0;
  r.ymax = StressToDisplay(numbers, kFallbackStress);
  return r;
}

void AddStressStrainCurve(DiagramPlot& plot, int64_t group, double Rm, double Re, double E,
                          double A) {
  const StressStrainCurve curve = MakeStressStrainCurve(group, Rm, Re, E, A);
  plot.Pen(kPenCurve);
  plot.MoveTo(0, 0);
  for (size_t i = 1; i < curve.points.size(); ++i) {
    plot.LineTo(curve.points[i].strain, curve.points[i].stress);
  }
  const StrainStress yield = curve.points[1];
  if (curve.shape == StressStrainCurve::Shape::Brittle) {
    plot.Circle(yield.strain, yield.stress, 0.01 * Re);
    plot.Text("B", yield.strain, yield.stress);
  }
  if (curve.shape != StressStrainCurve::Shape::Ductile) return;
  const StrainStress fracture = curve.points.back();
  plot.Circle(fracture.strain, fracture.stress, 0.01 * Rm);
  plot.Text("B", 1.02 * A, fracture.stress);
  plot.Circle(yield.strain, yield.stress, 0.01 * Rm);
  plot.Text("E", yield.strain + 0.02 * A, curve.yieldMarkHeight);
}

void AddStressStrainCurve(DiagramPlot& plot, const CurrentMaterial& material,
                          const NumberSettings& numbers, SizeInfluence model) {
  const BaseRecord& b = material.base;
  const SizeScaling scaling(material, model);
  auto reduced = [&](StrengthKind kind, int64_t v) {
    return StressToDisplay(numbers, scaling.Reduced(kind, static_cast<double>(v)));
  };
  AddStressStrainCurve(plot, b.groupNo, reduced(StrengthKind::Tensile, b.rm),
                       reduced(StrengthKind::Yield, b.re),
                       StressToDisplay(numbers, static_cast<double>(b.e)), b.a5);
}

bool CheckSizeDiagramGroup(const CurrentMaterial& material, Prompts& prompts) {
  if (GroupHasThickness(material)) return true;
  prompts.ErrorMessage("no diagram for this material type !");
  return false;
}

AxisRequest SizeAxes(const CurrentMaterial& material, const NumberSettings& numbers,
                     bool forTensile, SizeInfluence model) {
  const std::string name = forTensile ? "Rm" : "Re";
  AxisRequest r;
  r.xLabel = "d [" + LengthUnitLabel(numbers) + "]";
  r.yLabel = name + " [" + StressUnitLabel(numbers) + "]";
  // The stored value holds for the reference diameter; the bare classic title is that of
  // values of the 10 mm bar.
  const std::string reference = MillimetresText(ReferenceDiameter(material.size.size));
  if (SizeScaling(material, model).UsesDin743()) {
    r.title = "    " + name + " = " + name + "(" + reference + ") * K1(d) / K1(" + reference +
              ")   DIN 743-2";
  } else {
    r.title = "    " + name + " = " + name + reference + " * (1.2 - 0.2 * log (d [mm]))";
    if (reference != "10") r.title += " / (1.2 - 0.2 * log " + reference + ")";
  }
  r.xmin = 0;
  r.xmax = LengthToDisplay(numbers, kLastSize);
  r.ymin = 0;
  const auto strength = static_cast<double>(forTensile ? material.base.rm : material.base.re);
  // The factor falls with d, so the thinnest part shown is the curve's highest point.
  r.ymax =
      StressToDisplay(numbers, strength * SizeFactorAt(material, model, forTensile, kFirstSize));
  return r;
}

void AddSizeCurve(DiagramPlot& plot, double R10, const NumberSettings& numbers,
                  const CurrentMaterial& material, bool forTensile, SizeInfluence model) {
  // The same factor the Smith diagrams and the data sheet apply, at every d shown; a
  // flat start would contradict the values printed beside it.
  plot.Pen(kPenCurve);
  for (int d = kFirstSize; d <= kLastSize; ++d) {
    const double x = LengthToDisplay(numbers, d);
    const double y = StressToDisplay(numbers, R10 * SizeFactorAt(material, model, forTensile, d));
    if (d == kFirstSize) {
      plot.MoveTo(x, y);
    } else {
      plot.LineTo(x, y);
    }
  }
}

}  // namespace vrk1
