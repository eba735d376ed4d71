#include "shaft/notch_factors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vrk1 {
namespace {

// The constants of the form factor formula by notch and load.
struct FormConstants {
  double A, B, C, z;
};
constexpr std::array<FormConstants, 3> kShoulder = {{
    {0.62, 3.5, 0, 1},    // tension/compression
    {0.62, 5.8, 0.2, 3},  // bending
    {3.4, 19, 1, 2},      // torsion
}};
constexpr std::array<FormConstants, 3> kGroove = {{
    {0.22, 1.37, 0, 1},
    {0.2, 2.75, 0, 1},
    {0.7, 10.3, 0, 1},
}};

// The gradient's numerator for tension and bending, and for torsion.
constexpr double kShoulderGradient = 2.3, kShoulderShearGradient = 1.15;
constexpr double kGrooveGradient = 2, kGrooveShearGradient = 1;
constexpr double kDeepNotch = 0.25;  // t/d beyond which φ = 0

constexpr double kSupportExponent = 0.33;
constexpr double kSupportStrength = 712;  // N/mm²

constexpr double kK3From = 7.5, kK3To = 150;  // mm

constexpr double kTwoKeys = 1.15;

}  // namespace

double FormFactor(const NotchGeometry& notch, ShaftLoad load) {
  const FormConstants& c =
      (notch.kind == NotchKind::Shoulder ? kShoulder : kGroove)[LoadIndex(load)];
  const double r = notch.r, d = notch.d, t = notch.Depth();
  const double rd = r / d;
  double sum = c.A * r / t + 2 * c.B * rd * (1 + 2 * rd) * (1 + 2 * rd);
  if (c.C != 0) sum += c.C * std::pow(r / t, c.z) * d / notch.D;
  return 1 + 1 / std::sqrt(sum);
}

double StressGradient(const NotchGeometry& notch, ShaftLoad load) {
  const bool shoulder = notch.kind == NotchKind::Shoulder;
  if (load == ShaftLoad::Torsion) {
    return (shoulder ? kShoulderShearGradient : kGrooveShearGradient) / notch.r;
  }
  const double t = notch.Depth();
  const double phi = t / notch.d <= kDeepNotch ? 1 / (4 * std::sqrt(t / notch.r) + 2) : 0;
  return (shoulder ? kShoulderGradient : kGrooveGradient) * (1 + phi) / notch.r;
}

double SupportNumber(double gradient, double yieldStrength) {
  return 1 + std::sqrt(gradient) *
                 std::pow(10.0, -(kSupportExponent + yieldStrength / kSupportStrength));
}

double K3(double d, double alpha) {
  const double reach = std::clamp(d, kK3From, kK3To);
  return 1 - 0.2 * std::log10(alpha) * std::log10(reach / kK3From) / std::log10(kK3To / kK3From);
}

double KeywayNotchFactor(ShaftLoad load, double tensileStrength, int keys) {
  const double sigma = 3.0 * std::pow(tensileStrength / 1000, 0.38);
  const double beta = load == ShaftLoad::Torsion ? 0.56 * sigma + 0.1 : sigma;
  return keys == 2 ? kTwoKeys * beta : beta;
}

double PressFitNotchFactor(ShaftLoad load, double tensileStrength) {
  const double sigma = 2.7 * std::pow(tensileStrength / 1000, 0.43);
  return load == ShaftLoad::Torsion ? 0.65 * sigma : sigma;
}

double NotchFactorAtDiameter(double betaAtTestDiameter, double d) {
  const double beta =
      betaAtTestDiameter * K3(kNotchTestDiameter, betaAtTestDiameter) / K3(d, betaAtTestDiameter);
  return std::max(1.0, beta);
}

double YieldRaise(double beta) {
  if (beta < 1.5) return 1;
  if (beta < 2) return 1.05;
  if (beta < 3) return 1.10;
  return 1.15;
}

double StaticSupportFactor(ShaftLoad load, bool hardSurface) {
  if (hardSurface || load == ShaftLoad::Tension) return 1;
  return 1.2;
}

}  // namespace vrk1
