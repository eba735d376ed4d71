#include "util/units.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

NumberSettings English() {
  NumberSettings s;
  s.UnitSystem = 1;
  return s;
}

TEST(Units, MetricLeavesStoredValuesAlone) {
  const NumberSettings s;
  EXPECT_EQ(StressToDisplay(s, 1000), 1000);
  EXPECT_EQ(StressFromDisplay(s, 1000), 1000);
  EXPECT_EQ(LengthToDisplay(s, 16), 16);
  EXPECT_EQ(LengthFromDisplay(s, 16), 16);
  EXPECT_EQ(StressUnitLabel(s), "MPa");
  EXPECT_EQ(LengthUnitLabel(s), "mm");
  EXPECT_EQ(ParseStress(s, "355,5"), 355.5);
  EXPECT_EQ(ParseStressInt(s, "355,5"), 356);  // halves round away from zero
  EXPECT_EQ(ParseStressInt(s, "-0.5"), -1);
}

TEST(Units, EnglishShowsPsiAndInches) {
  const NumberSettings s = English();
  EXPECT_DOUBLE_EQ(StressToDisplay(s, 1000), 1000 * 145.037);
  EXPECT_EQ(StressUnitLabel(s), "psi");
  EXPECT_DOUBLE_EQ(LengthToDisplay(s, 25.4), 1.0);
  EXPECT_DOUBLE_EQ(LengthFromDisplay(s, 2), 50.8);
  EXPECT_EQ(LengthUnitLabel(s), "in");
}

TEST(Units, TypedPsiAreStoredAsMpa) {
  const NumberSettings s = English();
  EXPECT_DOUBLE_EQ(ParseStress(s, "145037"), 1000);
  EXPECT_DOUBLE_EQ(ParseStress(s, "1"), 0.006894792363327978);
  EXPECT_EQ(ParseStressInt(s, " 50763 "), 350);  // 350.0009 MPa
  EXPECT_EQ(ParseStressInt(s, "junk"), 0);
  EXPECT_EQ(ParseStressInt(s, "1e300"), INT64_MAX);
}

TEST(Units, FactorsAreTheProgramsOwn) {
  EXPECT_EQ(kMpaToPsi, 145.037);
  EXPECT_EQ(kInchToMm, 25.4);
  EXPECT_DOUBLE_EQ(kPsiToMpa, 0.006894792363327978);
  EXPECT_DOUBLE_EQ(kMmToInch * kInchToMm, 1.0);
}

}  // namespace
}  // namespace vrk1
