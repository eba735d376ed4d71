/*
 * Checks the small numeric helpers: logarithms with a sentinel for input that is not positive,
 * tangent with an optional message sink, quadrant-aware vector angles, and degree and radian
 * conversion. It also covers angle differences kept within one turn, rotations, tolerant
 * comparison, and round-step axis ranges.
 */
#include "util/math_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace vrk1 {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(MathHelpers, LogarithmsAndPowers) {
  EXPECT_DOUBLE_EQ(Log10(1000), 3);
  // Log10 of zero or of a negative number gives the sentinel -1e30 rather than minus infinity or
  // NaN.
  EXPECT_EQ(Log10(0), -1e30);
  EXPECT_EQ(Log10(-5), -1e30);
  EXPECT_DOUBLE_EQ(Pow10(-2), 0.01);
  EXPECT_DOUBLE_EQ(Pow10(0.5), std::sqrt(10.0));
  EXPECT_DOUBLE_EQ(Hypot(3, 4), 5);
}

TEST(MathHelpers, TanAwayFromThePoleReportsNothing) {
  std::vector<std::string> messages;
  const MessageSink sink = [&](std::string_view text) { messages.emplace_back(text); };
  EXPECT_NEAR(Tan(kPi / 4, sink), 1, 1e-15);
  EXPECT_NEAR(Tan(-kPi / 4, sink), -1, 1e-15);
  // The nearest double to pi/2 is not a pole: its cosine is about 6e-17.
  EXPECT_GT(Tan(kPi / 2, sink), 1e15);
  EXPECT_TRUE(messages.empty());
  // A null sink is accepted.
  EXPECT_NEAR(Tan(0.3, nullptr), std::tan(0.3), 1e-15);
}

TEST(MathHelpers, VectorAngleCoversEveryQuadrant) {
  struct Case {
    double y;
    double x;
    double angle;
  };
  // VectorAngle takes (y, x) and VectorAngleXY takes (x, y). Unlike atan2, the results run from
  // -pi/2 to 5pi/4: (-1, -1) gives 5pi/4, while (-1, 1) gives -pi/4. The origin counts as pi/2.
  const Case cases[] = {
      {0, 1, 0},       {1, 1, kPi / 4},       {1, 0, kPi / 2},
      {0, 0, kPi / 2}, {-1, 0, -kPi / 2},     {1, -1, 3 * kPi / 4},
      {0, -1, kPi},    {-1, -1, 5 * kPi / 4}, {-1, 1, -kPi / 4},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(VectorAngle(c.y, c.x), c.angle) << c.y << "," << c.x;
    EXPECT_DOUBLE_EQ(VectorAngleXY(c.x, c.y), c.angle) << c.y << "," << c.x;
  }
}

TEST(MathHelpers, DegreesAndRadians) {
  EXPECT_DOUBLE_EQ(RadToDeg(kPi), 180);
  EXPECT_DOUBLE_EQ(DegToRad(90), kPi / 2);
  EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(37.5)), 37.5);
}

TEST(MathHelpers, AngleDiffDegStaysWithinOneTurn) {
  struct Case {
    double a;
    double b;
    double difference;
  };
  // AngleDiffDeg(a, b) is a - b brought into [0, 360). For example, 0 - 90 = -90 becomes 270, 10 -
  // 725 = -715 becomes 5, and 359 - (-359) = 718 becomes 358.
  const Case cases[] = {
      {90, 0, 90},
      {0, 90, 270},
      {370, 0, 10},
      {0, 0, 0},
      {360, 0, 0},
      {-90, 0, 270},
      {-350, 350, 20},  // opposite signs: more than a turn apart
                        // in fractions
      {359, -359, 358},
      {10, 725, 5},
  };
  for (const Case& c : cases) {
    const double d = AngleDiffDeg(c.a, c.b);
    EXPECT_NEAR(d, c.difference, 1e-9) << c.a << " - " << c.b;
    EXPECT_GE(d, 0);
    EXPECT_LT(d, 360);
  }
}

TEST(MathHelpers, RotationsTurnCounterClockwise) {
  const Point2D p = Rotate(kPi / 2, 1, 0);
  EXPECT_NEAR(p.x, 0, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  // (2, 1) turned by 90 degrees is (-1, 2), and adding (10, 20) gives (9, 22).
  const Point2D q = RotateDegShift(90, 2, 1, 10, 20);
  EXPECT_NEAR(q.x, 9, 1e-12);
  EXPECT_NEAR(q.y, 22, 1e-12);
  const Point2D r = RotateDegShiftScaled(180, 1, 1, 2, 3, 5, 5);
  EXPECT_NEAR(r.x, 3, 1e-12);
  EXPECT_NEAR(r.y, 2, 1e-12);
}

TEST(MathHelpers, ComparisonsAndLimits) {
  // A difference of 9e-6 is accepted and 1e-5 is not, so the tolerance lies between the two.
  EXPECT_TRUE(NearlyEqual(1, 1.000009));
  EXPECT_FALSE(NearlyEqual(1, 1.00001));
  EXPECT_EQ(Max(3, 7), 7);
  EXPECT_EQ(Min(int64_t{-3}, int64_t{7}), -3);
  EXPECT_EQ(Clamp(0, 10, 15), 10);
  EXPECT_EQ(Clamp(0, 10, -5), 0);
  EXPECT_EQ(Clamp(0, 10, 4), 4);
  EXPECT_EQ(Max(2.5, -1.0), 2.5);
}

TEST(MathHelpers, NiceAxisRangeChoosesRoundSteps) {
  struct Case {
    double lo;
    double hi;
    int n;
    double axisLo;
    double axisHi;
    double step;
  };
  // The raw step is about (hi - lo) / n. Its mantissa is rounded to 1, 2, 5 or 10 times a power of
  // ten, and the ends then move out to whole steps. For 120..470 with 5 steps, the raw 70 becomes
  // 50, and 120 / 50 = 2.4 and 470 / 50 = 9.4 widen to 100..500.
  const Case cases[] = {
      {0, 1000, 5, 0, 1000, 200},
      {5, 5, 4, 4, 6, 0.5},                // equal ends widen to 4..6 first
      {0, 700, 5, 0, 700, 100},            // raw 140: 1.4 * 10^2 -> 1 * 10^2
      {0, 100, 10, 0, 100, 10},            // raw 9.9999 -> 10 * 10^0
      {0, 1, 4, 0, 1, 0.2},                // raw 0.25 -> 2 * 10^-1
      {0, 45, 5, 0, 50, 10},               // raw 9 -> 10 * 10^0
      {120, 470, 5, 100, 500, 50},         // raw 70 -> 5 * 10^1
      {-1000, 1000, 5, -1500, 1000, 500},  // a negative whole lo / step takes one step more
      {-230, 0, 5, -250, 0, 50},
  };
  for (const Case& c : cases) {
    const AxisRange range = NiceAxisRange(c.lo, c.hi, c.n);
    EXPECT_NEAR(range.axisLo, c.axisLo, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(range.axisHi, c.axisHi, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(range.step, c.step, 1e-12) << c.lo << ".." << c.hi;
  }
  EXPECT_GT(NiceAxisRange(0, 10, 0).step, 0);  // no division by zero
}

}  // namespace
}  // namespace vrk1
