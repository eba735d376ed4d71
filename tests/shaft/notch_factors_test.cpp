// DIN 743-2's notch factors, each worked by hand from the standard's formulas (the hand
// calculation is the formula in the comment, evaluated to 10 digits).
#include "shaft/notch_factors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vrk1 {
namespace {

constexpr ShaftLoad kTension = ShaftLoad::Tension;
constexpr ShaftLoad kBending = ShaftLoad::Bending;
constexpr ShaftLoad kTorsion = ShaftLoad::Torsion;

// α = 1 + 1/sqrt(A·r/t + 2B·r/d·(1 + 2r/d)² + C·(r/t)^z·d/D) and G′ by notch and load.
struct FormCase {
  NotchGeometry notch;
  ShaftLoad load;
  double alpha;
  double gradient;  // 1/mm
};
const FormCase kFormCases[] = {
    // Shoulder 50/60, r = 2: t = 5, t/d = 0.1, φ = 1/(4·sqrt(2.5) + 2) = 0.1200609.
    {{NotchKind::Shoulder, 50, 60, 2}, kTension, 2.3192290694, 1.2881455172},  // A 0.62, B 3.5
    {{NotchKind::Shoulder, 50, 60, 2}, kBending, 2.1181204601, 1.2881455172},  // + C 0.2, z 3
    {{NotchKind::Shoulder, 50, 60, 2}, kTorsion, 1.5533176645, 0.5750000000},  // 3.4, 19, 1, 2
    // A deep shoulder, t/d = 0.5 > 0.25: φ = 0, G′ = 2.3/r.
    {{NotchKind::Shoulder, 30, 60, 1.5}, kTension, 2.4351767260, 1.5333333333},
    {{NotchKind::Shoulder, 30, 60, 1.5}, kBending, 2.1441467861, 1.5333333333},
    {{NotchKind::Shoulder, 30, 60, 1.5}, kTorsion, 1.6149917284, 0.7666666667},
    {{NotchKind::Shoulder, 100, 110, 5}, kBending, 1.8155136145, 0.5366666667},
    // Groove, root 36 in 40, r = 1: t = 2, φ = 1/(4·sqrt(2) + 2) = 0.1306019.
    {{NotchKind::Groove, 36, 40, 1}, kTension, 3.2656999187, 2.2612038750},  // 0.22, 1.37
    {{NotchKind::Groove, 36, 40, 1}, kBending, 2.9237008655, 2.2612038750},  // 0.2, 2.75
    {{NotchKind::Groove, 36, 40, 1}, kTorsion, 2.0062742659, 1.0000000000},  // 0.7, 10.3
    {{NotchKind::Groove, 45, 50, 0.5}, kBending, 4.1029973512, 4.3654879953},
};

TEST(NotchFactorsTest, FormFactorAndStressGradientOfShouldersAndGrooves) {
  for (const FormCase& c : kFormCases) {
    SCOPED_TRACE(::testing::Message() << "d " << c.notch.d << " D " << c.notch.D << " r "
                                      << c.notch.r << " load " << LoadIndex(c.load));
    EXPECT_NEAR(FormFactor(c.notch, c.load), c.alpha, 5e-10);
    EXPECT_NEAR(StressGradient(c.notch, c.load), c.gradient, 5e-10);
  }
}

// A cross-check against another method: Peterson's fits of the shoulder's stress
// concentration as reproduced at amesweb.info ("Stepped Shaft with Shoulder Fillet"),
// worked by hand for D/d = 1.2, r/d = 0.04: tension 2.1439, bending 2.0893, torsion 1.6418.
// DIN 743-2 gives 2.3192 (+8.2 %), 2.1181 (+1.4 %) and 1.5533 (−5.4 %): the two methods
// differ by a few per cent; a swapped constant would differ by far more.
TEST(NotchFactorsTest, ShoulderFormFactorsStayNearPetersonsCharts) {
  const NotchGeometry shoulder{NotchKind::Shoulder, 50, 60, 2};
  const std::pair<ShaftLoad, double> peterson[] = {
      {kTension, 2.1439}, {kBending, 2.0893}, {kTorsion, 1.6418}};
  for (const auto& [load, kt] : peterson) {
    EXPECT_NEAR(FormFactor(shoulder, load) / kt, 1, 0.1) << LoadIndex(load);
  }
}

// n = 1 + sqrt(G′·mm)·10^−(0.33 + σS(d)/712).
TEST(NotchFactorsTest, SupportNumberFallsWithTheYieldStrength) {
  EXPECT_NEAR(SupportNumber(1.2881455172, 724.346432075318), 1.0510084314, 1e-9);
  EXPECT_NEAR(SupportNumber(0.5, 235), 1.1546780977, 1e-9);
  EXPECT_NEAR(SupportNumber(4.6, 1000), 1.0395261518, 1e-9);
  EXPECT_GT(SupportNumber(1, 400), SupportNumber(1, 800));
  EXPECT_DOUBLE_EQ(SupportNumber(0, 400), 1);
}

// K3(d) = 1 − 0.2·lg α·lg(d/7.5)/lg 20, 1 below 7.5 mm, the 150 mm value beyond.
TEST(NotchFactorsTest, K3FromTheTestBarTo150Millimetres) {
  const struct {
    double d, alpha, k3;
  } cases[] = {{5, 2, 1},
               {7.5, 2, 1},
               {40, 2, 0.9663576667},
               {40, 2.7, 0.9517919020},
               {100, 2.7, 0.9254040553},
               {150, 3, 0.9045757491},
               {300, 3, 0.9045757491}};
  for (const auto& c : cases) EXPECT_NEAR(K3(c.d, c.alpha), c.k3, 5e-10) << c.d << " " << c.alpha;
}

// Keyway β_σ(d_BK) = 3.0·(σB/1000)^0.38, β_τ = 0.56·β_σ + 0.1; two keys 1.15 times as much;
// press fit β_σ = 2.7·(σB/1000)^0.43, β_τ = 0.65·β_σ.
TEST(NotchFactorsTest, ExperimentalNotchFactorsAtTheTestDiameter) {
  const double keyway = 3.0 * std::pow(0.7, 0.38);  // 2.6182...
  EXPECT_NEAR(KeywayNotchFactor(kBending, 700, 1), keyway, 1e-12);
  EXPECT_NEAR(KeywayNotchFactor(kTension, 700, 1), keyway, 1e-12);
  EXPECT_NEAR(KeywayNotchFactor(kTorsion, 700, 1), 0.56 * keyway + 0.1, 1e-12);
  EXPECT_NEAR(KeywayNotchFactor(kBending, 700, 2), 1.15 * keyway, 1e-12);
  EXPECT_NEAR(KeywayNotchFactor(kTorsion, 700, 2), 1.15 * (0.56 * keyway + 0.1), 1e-12);
  const double pressFit = 2.7 * std::pow(1.0, 0.43);
  EXPECT_NEAR(PressFitNotchFactor(kBending, 1000), pressFit, 1e-12);
  EXPECT_NEAR(PressFitNotchFactor(kTorsion, 1000), 0.65 * pressFit, 1e-12);
  EXPECT_NEAR(KeywayNotchFactor(kBending, 1000, 1), 3.0, 1e-12);
}

// β(d) = β(d_BK)·K3(d_BK)/K3(d) with α := β(d_BK): larger than at 40 mm above it, smaller
// below, never below 1.
TEST(NotchFactorsTest, ExperimentalNotchFactorFollowsTheDiameter) {
  EXPECT_DOUBLE_EQ(NotchFactorAtDiameter(2.7, 40), 2.7);
  EXPECT_NEAR(NotchFactorAtDiameter(2.7, 100), 2.7 * 0.9517919020 / 0.9254040553, 1e-9);
  EXPECT_LT(NotchFactorAtDiameter(2.7, 20), 2.7);
  EXPECT_DOUBLE_EQ(NotchFactorAtDiameter(1.0, 200), 1);
}

TEST(NotchFactorsTest, YieldRaiseOfTheGrooveByItsNotchFactor) {
  const std::pair<double, double> cases[] = {{1.0, 1.0},  {1.49, 1.0},  {1.5, 1.05}, {1.99, 1.05},
                                             {2.0, 1.10}, {2.99, 1.10}, {3.0, 1.15}, {4.5, 1.15}};
  for (const auto& [beta, gamma] : cases) EXPECT_DOUBLE_EQ(YieldRaise(beta), gamma) << beta;
}

TEST(NotchFactorsTest, StaticSupportOfASolidShaft) {
  EXPECT_DOUBLE_EQ(StaticSupportFactor(kTension, false), 1.0);
  EXPECT_DOUBLE_EQ(StaticSupportFactor(kBending, false), 1.2);
  EXPECT_DOUBLE_EQ(StaticSupportFactor(kTorsion, false), 1.2);
  for (ShaftLoad load : kShaftLoads) EXPECT_DOUBLE_EQ(StaticSupportFactor(load, true), 1.0);
}

}  // namespace
}  // namespace vrk1
