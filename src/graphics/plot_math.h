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

// Record 9 scales its sizes by these before the configured factors.
constexpr double kTextHeightScale = 1.6;
constexpr double kTextWidthScale = 1.1;

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

}  // namespace vrk1
