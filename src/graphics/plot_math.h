#pragma once
// Rounding and angle helpers of the plot window's transforms.
#include <cmath>

namespace vrk1 {

// The integer nearest to v, ties to the even one. Values beyond any screen or page are
// clamped, so a wild coordinate still gives a defined (off-page) pixel.
inline int Nearest(double v) {
  constexpr double kLimit = 1e9;
  if (std::isnan(v)) return 0;
  if (v > kLimit) v = kLimit;
  if (v < -kLimit) v = -kLimit;
  return static_cast<int>(std::nearbyint(v));
}

// Angular extent from b to a in degrees, in [0, 360).
inline double AngleDiffDeg(double a, double b) {
  double fa = a / 360.0 - std::trunc(a / 360.0);
  double fb = b / 360.0 - std::trunc(b / 360.0);
  double d = (fa - fb) * 360.0;
  return d < 0 ? d + 360.0 : d;
}

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

}  // namespace vrk1
