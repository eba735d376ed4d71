#include "diagrams/safety_factors.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "diagrams/fatigue_model.h"
#include "material/current_material.h"
#include "material/load_cases.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {
namespace {

// Segment ends a ray meets within this fraction of the segment still count as hit, so
// that a ray through a corner meets its branches.
constexpr double kSegmentTolerance = 1e-12;

}  // namespace

bool SafetyFactors::Outside() const {
  return staticLimit < 1 || constantMean.value_or(1) < 1 || constantRatio.value_or(1) < 1;
}

double EnvelopeAmplitudeAt(const std::vector<Point2D>& envelope, double x) {
  double amplitude = 0;
  for (size_t i = 1; i < envelope.size(); ++i) {
    const Point2D& p = envelope[i - 1];
    const Point2D& q = envelope[i];
    if (x < std::min(p.x, q.x) || x > std::max(p.x, q.x)) continue;
    const double y = p.x == q.x ? std::max(p.y, q.y) : p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    amplitude = std::max(amplitude, y);
  }
  return amplitude;
}

double EnvelopeRayFactor(const std::vector<Point2D>& envelope, double m, double a) {
  double nearest = std::numeric_limits<double>::infinity();
  for (size_t i = 1; i < envelope.size(); ++i) {
    const Point2D& p = envelope[i - 1];
    const double dx = envelope[i].x - p.x, dy = envelope[i].y - p.y;
    // t·(m, a) = p + s·(dx, dy), solved for t and s by Cramer's rule.
    const double det = a * dx - m * dy;
    if (det == 0) continue;  // parallel to the ray
    const double t = (p.y * dx - p.x * dy) / det;
    const double s = (m * p.y - a * p.x) / det;
    if (s < -kSegmentTolerance || s > 1 + kSegmentTolerance || t <= 0) continue;
    nearest = std::min(nearest, t);
  }
  return std::isfinite(nearest) ? nearest : 0;
}

std::optional<SafetyFactors> SafetyAt(double F, double W, double Sch, double sigmaM,
                                      double sigmaA) {
  const double m = std::fabs(sigmaM), a = std::fabs(sigmaA);
  if (m == 0 && a == 0) return std::nullopt;
  SafetyFactors s;
  s.staticLimit = F / (m + a);
  if (a > 0) {
    const std::vector<Point2D> envelope = HaighEnvelope(F, W, Sch);
    s.constantMean = EnvelopeAmplitudeAt(envelope, m) / a;
    s.constantRatio = EnvelopeRayFactor(envelope, m, a);
  }
  return s;
}

std::optional<SafetyFactors> OperatingPointSafety(const CurrentMaterial& material,
                                                  const StressInput& stress, SizeInfluence model) {
  const int loadCase = stress.loadCase;
  if (!HasOperatingPoint(stress) || !RawFatigueValues(material, loadCase).Complete()) {
    return std::nullopt;
  }
  const ReducedFatigue v = ReducedFatigueValues(material, loadCase, model);
  std::optional<SafetyFactors> safety =
      SafetyAt(v.F, v.W, v.Sch, stress.meanStress, stress.amplitude);
  if (safety) safety->againstFracture = HasNoYieldPoint(material);
  return safety;
}

std::optional<double> LeastFatigueSafety(const SafetyFactors& safety) {
  if (safety.constantMean && safety.constantRatio) {
    return std::min(*safety.constantMean, *safety.constantRatio);
  }
  return safety.constantMean ? safety.constantMean : safety.constantRatio;
}

std::string OperatingPointText(const StressInput& stress, double thickness,
                               const NumberSettings& numbers) {
  if (!HasOperatingPoint(stress)) return "ohne Betriebspunkt (Bearbeiten, Spannung)";
  const std::string sigma = stress.loadCase == kLoadTorsion ? "Tau" : "Sigma";
  return "bei " + sigma + " m " + FormatStressSig(numbers, stress.meanStress) + ", " + sigma +
         " a " + FormatStressSig(numbers, stress.amplitude) + " " + StressUnitLabel(numbers) +
         ", " + kLoadCaseNames[static_cast<size_t>(stress.loadCase - 1)] +
         ", d = " + FormatLength(numbers, thickness) + " " + LengthUnitLabel(numbers);
}

const char* StaticSafetyLabel(const SafetyFactors& safety) {
  return safety.againstFracture ? "Bruch" : "Fließgrenze";
}

const char* StaticSafetySymbol(const SafetyFactors& safety) {
  return safety.againstFracture ? "S_B" : "S_F";
}

std::string FormatSafety(const NumberSettings& numbers, std::optional<double> factor) {
  return factor ? Trim(FormatFixed(numbers, 1, 2, *factor)) : "-";
}

std::vector<std::string> SafetyFactorLines(const SafetyFactors& safety,
                                           const NumberSettings& numbers) {
  return {
      "S_D F1 = " + FormatSafety(numbers, safety.constantMean),
      "S_D F2 = " + FormatSafety(numbers, safety.constantRatio),
      std::string(StaticSafetySymbol(safety)) + " = " + FormatSafety(numbers, safety.staticLimit),
  };
}

std::vector<std::string> SafetyMeaningLines(bool withTitle) {
  // What S_D covers in two lines: the column is narrow.
  const std::string scope = Oem(kSafetyScope);
  const size_t cut = scope.find(" ohne ");
  std::vector<std::string> lines;
  if (withTitle) lines.push_back(kSafetyTitle);
  lines.push_back("S_D: " + scope.substr(0, cut));
  lines.push_back(scope.substr(cut + 1));
  return lines;
}

std::vector<std::string> SafetyColumnLines(const SafetyFactors& safety,
                                           const NumberSettings& numbers) {
  std::vector<std::string> lines = {kSafetyTitle};
  for (std::string& line : SafetyFactorLines(safety, numbers)) lines.push_back(std::move(line));
  for (std::string& line : SafetyMeaningLines(false)) lines.push_back(std::move(line));
  if (safety.Outside()) lines.push_back(Oem(kOutsideEnvelopeText));
  return lines;
}

}  // namespace vrk1
