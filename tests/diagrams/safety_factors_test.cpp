#include "diagrams/safety_factors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "diagrams/fatigue_model.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/number_settings.h"

namespace vrk1 {
namespace {

// Worked by hand from the Haigh envelope (0, W), corner, (F, 0): the amplitude at σm over
// σa (F1), the ray y = σa/σm · x cut with the branch it meets (F2), F / (σm + σa).
struct Example {
  const char* name;
  double F, W, Sch, m, a;
  double f1, f2, sf;  // NAN: no value
  bool outside;
};
const Example kExamples[] = {
    // Tension, the example: corner (300, 100); the ray meets the upper branch at
    // (240, 120).
    {"tension first branch", 400, 200, 300, 100, 50, 10.0 / 3, 2.4, 8.0 / 3, false},
    // The ray y = x/5 passes the corner and meets x + y = 400 at (333.3, 66.7); at σm 300
    // the envelope is the corner itself, 100.
    {"tension second branch", 400, 200, 300, 300, 60, 100.0 / 60, 200.0 / 3 / 60, 400.0 / 360,
     false},
    // Bending F 600, W 300, Sch 480: corner (400, 200); at 150 the upper line gives 262.5;
    // the ray y = 2x/3 meets it at (327.3, 218.2).
    {"bending", 600, 300, 480, 150, 100, 2.625, 2.4 / 1.1, 2.4, false},
    // Bending beyond the corner: at σm 450 the yield branch gives 150; the ray y = x/5
    // passes below the corner and meets x + y = 600 at (500, 100).
    {"bending second branch", 600, 300, 480, 450, 90, 150.0 / 90, 500.0 / 450, 600.0 / 540, false},
    // Torsion F 300, W 180, Sch 270: corner (180, 120). A negative mean counts by its size:
    // at 60 the upper line gives 160; the ray y = 1.5x meets it at (98.2, 147.3).
    {"torsion negative mean", 300, 180, 270, -60, 90, 160.0 / 90, 1620.0 / 11 / 90, 2.0, false},
    // Outside: the amplitude 200 at σm 100 exceeds the envelope's 166.7.
    {"outside", 400, 200, 300, 100, 200, 166.0 / 200 + 2.0 / 3 / 200, 600.0 / 7 * 2 / 200,
     400.0 / 300, true},
    // Beyond the yield limit on the mean-stress axis.
    {"static only, beyond F", 400, 200, 300, 500, 0, NAN, NAN, 0.8, true},
    {"static only", 400, 200, 300, 200, 0, NAN, NAN, 2.0, false},
    // Sch = W: the corner is (0, W) and the envelope a straight line to (F, 0).
    {"no corner", 400, 200, 200, 100, 50, 3.0, 2.0, 8.0 / 3, false},
};

void ExpectFactor(std::optional<double> actual, double expected, const char* name) {
  if (std::isnan(expected)) {
    EXPECT_FALSE(actual.has_value()) << name;
  } else {
    ASSERT_TRUE(actual.has_value()) << name;
    EXPECT_NEAR(*actual, expected, 1e-9) << name;
  }
}

TEST(SafetyFactorsTest, WorkedExamplesOverLoadCasesAndBranches) {
  for (const Example& e : kExamples) {
    const auto s = SafetyAt(e.F, e.W, e.Sch, e.m, e.a);
    ASSERT_TRUE(s.has_value()) << e.name;
    ExpectFactor(s->constantMean, e.f1, e.name);
    ExpectFactor(s->constantRatio, e.f2, e.name);
    EXPECT_NEAR(s->staticLimit, e.sf, 1e-9) << e.name;
    EXPECT_EQ(s->Outside(), e.outside) << e.name;
  }
}

TEST(SafetyFactorsTest, NoOperatingPointNoFactors) {
  EXPECT_FALSE(SafetyAt(400, 200, 300, 0, 0).has_value());
}

TEST(SafetyFactorsTest, ShownToTwoDecimalsWithTheConfiguredMark) {
  NumberSettings numbers;
  const SafetyFactors s = *SafetyAt(400, 200, 300, 100, 50);
  EXPECT_EQ(
      SafetyColumnLines(s, numbers),
      (std::vector<std::string>{"Sicherheit im Betriebspunkt", "S_D F1 = 3.33", "S_D F2 = 2.40",
                                "S_F = 2.67", "S_D: Werkstoff, ungekerbter polierter Stab,",
                                Oem("ohne Kerb- und Oberflächeneinfluss")}));
  numbers.DecimalMark = 2;
  EXPECT_EQ(FormatSafety(numbers, s.constantRatio), "2,40");
  EXPECT_EQ(FormatSafety(numbers, std::nullopt), "-");
  const auto lines = SafetyColumnLines(*SafetyAt(400, 200, 300, 100, 200), numbers);
  EXPECT_EQ(lines.back(), Oem(kOutsideEnvelopeText));
}

TEST(SafetyFactorsTest, FromTheMaterialsSizeReducedValuesOfTheLoadCase) {
  CurrentMaterial m;
  m.base.re = 400;
  m.fatigue = {"X", 600, 300, 200, 300, 180, 300, 480, 270, ""};
  m.thickness = 10;
  const auto tension = OperatingPointSafety(m, {100, 50, kLoadTension}, SizeInfluence::Classic);
  ASSERT_TRUE(tension);
  EXPECT_NEAR(*tension->constantRatio, 2.4, 1e-12);
  // At d = 100 every strength is 0.8 of its value: so are the factors.
  m.thickness = 100;
  const auto reduced = OperatingPointSafety(m, {100, 50, kLoadTension}, SizeInfluence::Classic);
  EXPECT_NEAR(reduced->staticLimit, 0.8 * 8.0 / 3, 1e-12);
  const auto bending = OperatingPointSafety(m, {150, 100, kLoadBending}, SizeInfluence::Classic);
  EXPECT_NEAR(bending->staticLimit, 0.8 * 2.4, 1e-12);
  EXPECT_FALSE(bending->againstFracture);
  EXPECT_EQ(StaticSafetyLabel(*bending), std::string("Fließgrenze"));
  // Without a yield point (grey cast iron: Re = Rm, σbF = 1.4 Rm) the static factor is
  // against fracture and says so.
  m.base.rm = 400;
  const auto brittle = OperatingPointSafety(m, {150, 100, kLoadBending}, SizeInfluence::Classic);
  ASSERT_TRUE(brittle);
  EXPECT_TRUE(brittle->againstFracture);
  EXPECT_EQ(StaticSafetyLabel(*brittle), std::string("Bruch"));
  EXPECT_EQ(SafetyColumnLines(*brittle, NumberSettings{})[3], "S_B = 1.92");
  // A load case lacking a value has no factors.
  m.fatigue.tauSch = 0;
  EXPECT_FALSE(OperatingPointSafety(m, {10, 10, kLoadTorsion}, SizeInfluence::Classic));
}

}  // namespace
}  // namespace vrk1
