// Number fields' checks: a thousands point typed the German way is recognised for the
// question, and a refusal names the range with its unit.
#include "util/field_checks.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

TEST(FieldChecksTest, ThousandsPointIsRecognisedOnlyBeforeAGroupOfThree) {
  const struct {
    const char* text;
    std::optional<double> whole;
  } cases[] = {
      {"1.200", 1200},
      {" 210.000 ", 210000},
      {"-12.500", -12500},
      {"+5.000", 5000},
      {"1.2", std::nullopt},
      {"1.20", std::nullopt},
      {"1.2000", std::nullopt},
      {"0.500", std::nullopt},  // a fraction, never a thousands group
      {"1234.500", std::nullopt},
      {"1.200.000", std::nullopt},
      {"1,200", std::nullopt},
      {"1.200,5", std::nullopt},
      {".200", std::nullopt},
      {"1.2a0", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ThousandsReading(c.text), c.whole) << c.text;
  EXPECT_EQ(ThousandsQuestion(" 1.200", 1200), "1.200 als 1200 verstehen?");
  // What a preview reads: the whole number OK would offer, when it lies in range.
  const ValueRange stress{-5000, 5000};
  EXPECT_EQ(ThousandsTaken("1.200", stress), "1200");
  EXPECT_EQ(ThousandsTaken("-12.500", stress), "-12.500");  // -12500 is out of range
  EXPECT_EQ(ThousandsTaken("0.500", stress), "0.500");
  EXPECT_EQ(ThousandsTaken("150", stress), "150");
}

TEST(FieldChecksTest, RefusalNamesTheRangeItsUnitAndTheValueForNone) {
  NumberSettings numbers;
  ValueRange strength{1, 5000};
  EXPECT_EQ(RefuseNumberText(numbers, "Rm", "6000", strength, "MPa"),
            Oem("Rm: Gültiger Wertebereich: 1 .. 5000 MPa !"));
  EXPECT_EQ(RefuseNumberText(numbers, "Rm", "1200", strength, "MPa"), std::nullopt);
  strength.zeroMeansNone = true;
  EXPECT_EQ(RefuseNumberText(numbers, "Rm", "0", strength), std::nullopt);
  EXPECT_EQ(RefuseNumberText(numbers, "Rm", "0.5", strength),
            Oem("Rm: Gültiger Wertebereich: 1 .. 5000 oder 0 (kein Wert) !"));
  const ValueRange psi = ValueRange{1, 5000}.Scaled(145.037);
  EXPECT_DOUBLE_EQ(psi.max, 725185);
}

}  // namespace
}  // namespace vrk1
