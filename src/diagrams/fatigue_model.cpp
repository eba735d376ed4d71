#include "diagrams/fatigue_model.h"

#include <algorithm>
#include <array>

#include "diagrams/axes.h"
#include "diagrams/diagram_kinds.h"
#include "diagrams/size_factors.h"
#include "help/remarks_list.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/prompts.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

constexpr double kMarkerRadius = 0.01;  // markers: this fraction of F

// The zero-value messages of each load case, in the order of the tests W, F, Sch.
struct ZeroMessages {
  const char* w;
  const char* f;
  const char* sch;
};
constexpr std::array<ZeroMessages, 3> kZeroMessages = {{
    {"Sigma w = 0 !", "Re = 0 !", "Sigma z sch = 0 !"},
    {"Sigma bw = 0 !", "Sigma bf = 0 !", "Sigma b sch = 0 !"},
    {"tau w = 0 !", "tau f = 0 !", "tau sch = 0 !"},
}};

bool Drawable(const FatigueCurveInput& in) {
  return in.F != 0 && in.W != 0 && in.Sch != 0;
}

int EnvelopePen(const FatigueCurveInput& in) {
  return in.pen != 0 ? in.pen : LoadCasePen(in.loadCase);
}

void AddPath(DiagramPlot& plot, const std::vector<Point2D>& points) {
  plot.MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) plot.LineTo(points[i].x, points[i].y);
}

void AddReferenceLine(DiagramPlot& plot, const FatigueCurveInput& in) {
  if (!in.referenceLine) return;
  plot.Pen(kPenReference);
  plot.Line(0, 0, in.F, in.F);
}

}  // namespace

int LoadCasePen(int loadCase) {
  switch (loadCase) {
    case kLoadBending:
      return 21;
    case kLoadTorsion:
      return 18;
    default:
      return 19;
  }
}

double SizeReduced(double x, double thickness) {
  if (NearlyEqual(10, thickness)) return x;
  return x * (1.2 - 0.2 * Log10(thickness));
}

FatigueValues RawFatigueValues(const CurrentMaterial& m, int loadCase) {
  switch (loadCase) {
    case kLoadTension:
      return {m.fatigue.sigmaW, m.fatigue.sigmaSch, m.base.re};
    case kLoadBending:
      return {m.fatigue.sigmaBW, m.fatigue.sigmaBSch, m.fatigue.sigmaBF};
    case kLoadTorsion:
      return {m.fatigue.tauW, m.fatigue.tauSch, m.fatigue.tauF};
    default:
      return {};
  }
}

const char* MissingFatigueValue(const CurrentMaterial& material, int loadCase) {
  const FatigueValues v = RawFatigueValues(material, loadCase);
  const ZeroMessages& texts = kZeroMessages[loadCase - 1];
  return v.W == 0 ? texts.w : v.F == 0 ? texts.f : v.Sch == 0 ? texts.sch : nullptr;
}

bool LacksEveryFatigueCurve(const CurrentMaterial& material) {
  if (Trim(material.base.identCode).empty()) return false;
  for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) {
    if (RawFatigueValues(material, loadCase).Complete()) return false;
  }
  return true;
}

std::string NoFatigueValuesMessage(const CurrentMaterial& material) {
  return Oem("Keine Dauerfestigkeitswerte für ") + Trim(material.base.name);
}

bool CheckFatigueValues(const CurrentMaterial& material, int loadCase, Prompts& prompts,
                        RemarksList& remarks) {
  if (loadCase < kLoadTension || loadCase > kLoadTorsion) return false;
  const char* message = MissingFatigueValue(material, loadCase);
  if (!message) return true;
  prompts.ErrorMessage(message);
  remarks.Add(message);
  return false;
}

bool OperatingPointShown(const FatigueCurveInput& in) {
  return in.operatingLoadCase == in.loadCase && (in.sigmaM != 0 || in.sigmaA != 0);
}

ReducedFatigue ReducedFatigueValues(const CurrentMaterial& material, int loadCase,
                                    SizeInfluence model) {
  const FatigueValues raw = RawFatigueValues(material, loadCase);
  const SizeScaling scaling(material, model);
  const StrengthKind fatigue = FatigueKindOf(loadCase);
  return {scaling.Reduced(StrengthKind::Yield, static_cast<double>(raw.F)),
          scaling.Reduced(fatigue, static_cast<double>(raw.W)),
          scaling.Reduced(fatigue, static_cast<double>(raw.Sch))};
}

FatigueCurveInput CurveInputFor(const CurrentMaterial& material, const StressInput& stress,
                                const NumberSettings& numbers, int loadCase, SizeInfluence model) {
  const ReducedFatigue reduced = ReducedFatigueValues(material, loadCase, model);
  FatigueCurveInput in;
  in.loadCase = loadCase;
  in.F = StressToDisplay(numbers, reduced.F);
  in.W = StressToDisplay(numbers, reduced.W);
  in.Sch = StressToDisplay(numbers, reduced.Sch);
  in.sigmaM = StressToDisplay(numbers, stress.meanStress);
  in.sigmaA = StressToDisplay(numbers, stress.amplitude);
  in.operatingLoadCase = stress.loadCase;
  return in;
}

double SmithCornerAbscissa(double F, double W, double Sch) {
  if (Sch == W) return 0;
  return Sch * 0.5 * (F - W) / (Sch - W);
}

std::optional<double> SmithEarlyEnd(double F, double W, double Sch) {
  if (!(Sch > W) || !(SmithCornerAbscissa(F, W, Sch) > F)) return std::nullopt;
  // The upper line y = W + s·x rises slower than the 45-degree line: h = (F − W)/s > F
  // gives s < 1 − W/F, so the crossing W/(1 − s) lies between 0 and F.
  const double slope = 2 * (Sch - W) / Sch;
  return W / (1 - slope);
}

std::vector<Point2D> SmithLimitLine(double F, double W, double Sch) {
  if (const std::optional<double> x = SmithEarlyEnd(F, W, Sch)) {
    return {{0, -W}, {*x, *x}, {0, W}};
  }
  const double h = SmithCornerAbscissa(F, W, Sch);
  return {{0, -W}, {h, 2 * h - F}, {F, F}, {h, F}, {0, W}};
}

Point2D HaighCorner(double F, double W, double Sch) {
  // Each line as a·x + b·y = c through two of its points, solved by Cramer's rule.
  const double a1 = Sch / 2 - W, b1 = -Sch / 2, c1 = b1 * W;  // through (0, W), (Sch/2, Sch/2)
  const double a2 = 1, b2 = 1, c2 = F;                        // through (F, 0), (F − 1, 1)
  const double det = a1 * b2 - a2 * b1;
  if (det == 0) return {0, W};
  return {(c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det};
}

std::vector<Point2D> HaighEnvelope(double F, double W, double Sch) {
  // The Smith line's meeting with the 45-degree line is the Haigh line's with zero amplitude.
  if (const std::optional<double> x = SmithEarlyEnd(F, W, Sch)) return {{0, W}, {*x, 0}};
  return {{0, W}, HaighCorner(F, W, Sch), {F, 0}};
}

int SharedCurveLineStyle(size_t n) {
  constexpr std::array<int, 3> kStyles = {0, 3, 2};  // solid, dashed, dash-dotted
  return kStyles[n % kStyles.size()];
}

namespace {

void AddEnvelope(DiagramPlot& plot, const FatigueCurveInput& in,
                 const std::vector<Point2D>& envelope) {
  if (in.lineStyle == 0) return AddPath(plot, envelope);
  plot.LineStyle(in.lineStyle);
  AddPath(plot, envelope);
  plot.LineStyle(0);
}

}  // namespace

void AddSmithCurve(DiagramPlot& plot, const FatigueCurveInput& in) {
  if (!Drawable(in)) return;
  const double r = kMarkerRadius * in.F;
  AddReferenceLine(plot, in);
  plot.Pen(EnvelopePen(in));
  plot.Circle(in.Sch / 2, in.Sch, r);
  AddEnvelope(plot, in, SmithLimitLine(in.F, in.W, in.Sch));
  if (!OperatingPointShown(in)) return;
  const double m = in.sigmaM, a = in.sigmaA;
  plot.Pen(kPenOperatingPoint);
  plot.Line(m, m - a, m, m + a);
  plot.Circle(m, m - a, r);
  plot.Circle(m, m + a, r);
  plot.Circle(m, m, r);
}

void AddHaighCurve(DiagramPlot& plot, const FatigueCurveInput& in) {
  if (!Drawable(in)) return;
  AddReferenceLine(plot, in);
  plot.Pen(EnvelopePen(in));
  AddEnvelope(plot, in, HaighEnvelope(in.F, in.W, in.Sch));
  if (!OperatingPointShown(in)) return;
  plot.Pen(kPenOperatingPoint);
  plot.Line(in.sigmaM, 0, in.sigmaM, in.sigmaA);
  plot.Circle(in.sigmaM, in.sigmaA, kMarkerRadius * in.F);
}

void HoldOperatingPoint(AxisRequest& request, DiagramCurves curves, const FatigueCurveInput& in) {
  if (!Drawable(in) || !OperatingPointShown(in)) return;
  const double m = in.sigmaM, a = in.sigmaA;
  request.xmin = std::min(request.xmin, m);
  request.xmax = std::max(request.xmax, m);
  const bool smith = curves == DiagramCurves::Smith;
  request.ymin = std::min(request.ymin, smith ? std::min(m - a, m + a) : std::min(0.0, a));
  request.ymax = std::max(request.ymax, smith ? std::max(m - a, m + a) : a);
}

}  // namespace vrk1
