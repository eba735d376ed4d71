#include "util/math_helpers.h"

#include <cmath>
#include <numbers>

#include "util/number_format.h"

namespace vrk1 {
namespace {

constexpr double kLogOfNonPositive = -1e30;
constexpr double kTanAtPole = 1e30;
constexpr double kNearlyEqual = 1e-5;

// Pascal's Frac: the part after the point, with the sign of x.
double Frac(double x) {
  return x - std::trunc(x);
}

// Rounded down the way the axis code has always done it: truncation, minus one below zero
// (so a negative whole number also moves one step down).
double FloorStep(double v) {
  return v >= 0 ? std::trunc(v) : std::trunc(v) - 1;
}

}  // namespace

double Log10(double x) {
  return x > 0 ? std::log10(x) : kLogOfNonPositive;
}

double Pow10(double x) {
  return std::pow(10.0, x);
}

double Tan(double x, const MessageSink& report) {
  const double cosine = std::cos(x);
  if (cosine == 0) {
    if (report) report("Error: function tan in Unit math");
    return kTanAtPole;
  }
  return std::sin(x) / cosine;
}

double Hypot(double a, double b) {
  return std::hypot(a, b);
}

double VectorAngle(double y, double x) {
  if (x == 0) return y >= 0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
  const double angle = std::atan(y / x);
  return x < 0 ? angle + std::numbers::pi : angle;
}

double VectorAngleXY(double x, double y) {
  return VectorAngle(y, x);
}

double RadToDeg(double radians) {
  return radians * 180 / std::numbers::pi;
}

double DegToRad(double degrees) {
  return degrees * std::numbers::pi / 180;
}

double AngleDiffDeg(double a, double b) {
  double difference = (Frac(a / 360) - Frac(b / 360)) * 360;
  // Angles of different signs can leave the difference beyond one turn either way.
  while (difference < 0) difference += 360;
  while (difference >= 360) difference -= 360;
  return difference;
}

Point2D Rotate(double radians, double x, double y) {
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {x * c - y * s, y * c + x * s};
}

Point2D RotateDegShift(double degrees, double x, double y, double dx, double dy) {
  const Point2D rotated = Rotate(DegToRad(degrees), x, y);
  return {dx + rotated.x, dy + rotated.y};
}

Point2D RotateDegShiftScaled(double degrees, double x, double y, double scaleX, double scaleY,
                             double dx, double dy) {
  return RotateDegShift(degrees, x * scaleX, y * scaleY, dx, dy);
}

bool NearlyEqual(double a, double b) {
  return std::fabs(b - a) < kNearlyEqual;
}

AxisRange NiceAxisRange(double lo, double hi, int n) {
  if (n < 1) n = 1;
  if (NearlyEqual(hi, lo)) {
    lo -= 1;
    hi += 1;
  }
  // A top end that lies on a step stays the axis end instead of adding one more step.
  hi -= (hi - lo) * 1e-5;
  const double raw = (hi - lo) / n;
  const int k = DecimalExponent(raw);
  const double r = raw / Pow10(k);
  const double multiple = r < 1.5 ? 1 : r < 3 ? 2 : r < 8 ? 5 : 10;
  AxisRange range;
  range.step = multiple * Pow10(k);
  range.axisHi = (FloorStep(hi / range.step) + 1) * range.step;
  range.axisLo = FloorStep(lo / range.step) * range.step;
  return range;
}

}  // namespace vrk1
