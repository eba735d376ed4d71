#pragma once
// The arithmetic the diagrams and the drawing layer share: logarithms, angles, rotations,
// comparisons and the choice of a rounded axis range.
#include <concepts>
#include <functional>
#include <string_view>

namespace vrk1 {

// Receives the text of a calculation message (the remarks list, in the program).
using MessageSink = std::function<void(std::string_view)>;

// log10 x for x > 0, -1e30 otherwise.
double Log10(double x);
double Pow10(double x);

// sin x / cos x. At an exact pole (cos x == 0) it reports "Error: function tan in Unit
// math" to `report` (when set) and returns 1e30.
double Tan(double x, const MessageSink& report);

double Hypot(double a, double b);

// Angle of the vector (x, y) in radians, in (-pi/2, 3pi/2].
double VectorAngle(double y, double x);
// The same with the arguments the other way round.
double VectorAngleXY(double x, double y);

double RadToDeg(double radians);
double DegToRad(double degrees);

// Counter-clockwise angle from b to a in degrees, in [0, 360), for angles of any sign.
double AngleDiffDeg(double a, double b);

struct Point2D {
  double x = 0;
  double y = 0;
};

// (x, y) rotated by `radians` about the origin.
Point2D Rotate(double radians, double x, double y);
// (x, y) rotated by `degrees` about the origin, then shifted by (dx, dy).
Point2D RotateDegShift(double degrees, double x, double y, double dx, double dy);
// The same with x and y first multiplied by their own scale factors.
Point2D RotateDegShiftScaled(double degrees, double x, double y, double scaleX, double scaleY,
                             double dx, double dy);

// |b - a| < 1e-5.
bool NearlyEqual(double a, double b);

template <std::integral T>
constexpr T Max(T a, T b) {
  return a > b ? a : b;
}
template <std::integral T>
constexpr T Min(T a, T b) {
  return a < b ? a : b;
}
// v held within lo..hi; lo wins when lo > hi.
template <std::integral T>
constexpr T Clamp(T lo, T hi, T v) {
  return Max(lo, Min(hi, v));
}
constexpr double Max(double a, double b) {
  return a > b ? a : b;
}

// A diagram axis from axisLo to axisHi in steps of 1, 2 or 5 times a power of ten, chosen
// for about n steps over lo..hi. Equal ends are widened by 1 on each side; n < 1 counts as 1.
struct AxisRange {
  double axisLo = 0;
  double axisHi = 0;
  double step = 0;
};
AxisRange NiceAxisRange(double lo, double hi, int n);

}  // namespace vrk1
