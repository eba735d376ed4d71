/*
 * Checks number text driven by NumberSettings: decimal exponents, significant-digit layouts, and
 * fixed, general and engineering text. It covers the decimal comma, the DecimalPlaces shift,
 * imperial units and integer text. Parsing returns 0 whenever the text is not wholly one number,
 * so 0 also stands for failure.
 */
#include "util/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vrk1 {
namespace {

// Default settings except DecimalPlaces, so only its shift affects the results.
NumberSettings WithDecimalPlaces(int places) {
  NumberSettings s;
  s.DecimalPlaces = places;
  return s;
}

TEST(NumberFormat, DecimalExponentIsExactAtPowersOfTen) {
  // DecimalExponent is the floor of log10|x|, with 0, infinity and NaN all giving 0. Exact powers
  // such as 1000 and 0.001 must give 3 and -3, not one less from rounding.
  const std::pair<double, int> cases[] = {
      {0, 0},           {1, 0},         {9.99, 0},
      {10, 1},          {12345, 4},     {-250, 2},
      {0.5, -1},        {0.012345, -2}, {1.2e-6, -6},
      {1000, 3},        {1e6, 6},       {0.1, -1},
      {0.001, -3},      {999.999, 2},   {std::numeric_limits<double>::infinity(), 0},
      {std::nan(""), 0}};
  for (const auto& [x, exponent] : cases) EXPECT_EQ(DecimalExponent(x), exponent) << x;
}

TEST(NumberFormat, SigLayoutKeepsThreeSignificantDigitsWithoutTrailingZeros) {
  struct Case {
    double x;
    int integerDigits;
    int decimals;
  };
  // SigLayout gives the digits before the point and the decimals needed, with trailing zeros
  // dropped. For example, 0.012345 keeps 0.0123 with four decimals, and 2.0 needs none.
  const Case cases[] = {
      {123.25, 3, 1},  // four digits from 1 up to 1000
      {0.012345, 0, 4},
      {1.5, 1, 1},
      {2.0, 1, 0},
      {12345, 5, 0},
      {1000, 4, 0},
      {0.01, 0, 2},
      {0.5, 0, 1},
      {0, 0, 1},
      {-0.5, 0, 1},
      {999.9999, 3, 0},
      {999.96, 3, 1},  // the guard digit 6 rounds the shown
                       // 999.9 up: "1000.0"
      {1e-300, 0, 300},
  };
  for (const Case& c : cases) {
    const SigDigits layout = SigLayout(c.x);
    EXPECT_EQ(layout.integerDigits, c.integerDigits) << c.x;
    EXPECT_EQ(layout.decimals, c.decimals) << c.x;
  }
  // Subnormal: the scaling overflows, the layout keeps its unstripped decimals.
  EXPECT_GT(SigLayout(4e-320).decimals, 300);
}

TEST(NumberFormat, FormatSigShowsSignificantDigits) {
  const NumberSettings s;
  // FormatSig follows SigLayout. Magnitudes below 1e-5 print as 0 (0.000009 does, 0.00001 does
  // not), and 1234.56 needs no decimals and rounds to 1235.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},         {0.000009, "0"},      {-0.000009, "0"},   {1234, "1234"},
      {2.5, "2.5"},     {-0.5, "-0.5"},       {123.25, "123.3"},  {0.012345, "0.0123"},
      {12345, "12345"}, {1234.56, "1235"},    {999.9999, "1000"}, {-2.5, "-2.5"},
      {0.1, "0.1"},     {0.00001, "0.00001"}, {210000, "210000"}, {7.85, "7.85"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FormatSig(s, x), text) << x;
}

TEST(NumberFormat, DecimalCommaReplacesThePointInOutput) {
  NumberSettings s;
  // DecimalMark 2 selects the comma, which every formatter shown uses in place of the point.
  s.DecimalMark = 2;
  EXPECT_EQ(FormatSig(s, 2.5), "2,5");
  EXPECT_EQ(FormatFixed(s, 6, 2, 1234.5), "  1234,50");
  EXPECT_EQ(FormatGeneral(s, 0.0000012), "1,2E-6");
}

TEST(NumberFormat, FormatFixedAlignsInWidthPlusDecimals) {
  const NumberSettings s;
  struct Case {
    int width;
    int decimals;
    double x;
    const char* text;
  };
  const Case cases[] = {
      {5, 2, 3.14159, "    3.14"},  // width + decimals + 1 = 8 characters
      {5, 0, 42, "   42"},          // no decimals: width characters
      {1, 1, 2.5, "2.5"},           // longer than the width: nothing cut
      {0, 2, -1.005, "-1.00"},      // -1.005 is below the half in binary
      {0, 2, 0.125, "0.13"},        // an exact half rounds away from zero
      {0, 2, -0.125, "-0.13"},      // also for negatives
      {0, 0, 2.5, "3"},             // an exact half at no decimals
      {0, 0, 9.5, "10"},            // the carry adds a digit
      {0, 1, 99.95, "100.0"},       // 99.95 is above the half in binary
      {0, 2, 0.000000005, "0.00"},  // below 1e-8 counts as zero
      {0, 2, -0.004, "0.00"},       // rounded to zero: no minus sign
      {0, -2, 7.4, "7"},            // negative decimals count as 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(s, c.width, c.decimals, c.x), c.text)
        << c.width << ":" << c.decimals << " " << c.x;
  }
}

TEST(NumberFormat, DecimalPlacesShiftTheDecimals) {
  struct Case {
    int places;
    int decimals;
    double x;
    const char* text;
  };
  // The requested decimals are shifted by DecimalPlaces - 3 and clamped to 0..10. With places 5,
  // decimals 2 become 4 ("1.5000"), and decimals 0 become 2 ("1234.00").
  const Case cases[] = {
      {3, 2, 1.5, "1.50"},
      {5, 2, 1.5, "1.5000"},
      {1, 2, 1.5, "2"},              // 2 - 2 = 0 decimals
      {0, 2, 1.5, "2"},              // clamped at 0
      {20, 2, 1.5, "1.5000000000"},  // clamped at 10
      {5, 0, 1234, "1234.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(WithDecimalPlaces(c.places), 0, c.decimals, c.x), c.text)
        << c.places << " " << c.decimals;
  }
  // SigLayout's one decimal for 2.5 plus the shift of 1 gives two decimals.
  EXPECT_EQ(FormatSig(WithDecimalPlaces(4), 2.5), "2.50");
}

TEST(NumberFormat, FormatGeneralSwitchesToEngineeringOutsideItsRange) {
  const NumberSettings s;
  // FormatGeneral writes plain text from 3e-4 up to 9999 and engineering text from 10000 up or
  // from 1.2e-6 down; 1e-13 prints as 0.
  const std::pair<double, const char*> cases[] = {
      {25000, "25E3"},         {0.0000012, "1.2E-6"}, {-25000, "-25E3"},
      {-0.0000012, "-1.2E-6"}, {1e-13, "0"},          {0, "0"},
      {9999, "9999"},          {0.5, "0.5"},          {210000, "210E3"},
      {3e-4, "0.0003"},  // inside the plain range
      {2.5e7, "25E6"},         {-4.56e8, "-456E6"},   {1e6, "1E6"},
      {10000, "10E3"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FormatGeneral(s, x), text) << x;
}

TEST(NumberFormat, FormatEngineeringUsesMultiplesOfThree) {
  const NumberSettings s;
  // Exponents are multiples of three, and the mantissa may be below 1: 3e-4 gives 0.3E-3 and
  // -1.5e-7 gives -0.15E-6. The values 123 and -0.05 keep no exponent.
  const std::pair<double, const char*> cases[] = {
      {25000, "25E3"},    {-25000, "-25E3"},     {3e-4, "0.3E-3"}, {-3e-4, "-0.3E-3"},
      {0.0047, "4.7E-3"}, {-0.0047, "-4.7E-3"},  {123, "123"},     {-0.05, "-0.05"},
      {1.5e5, "150E3"},   {-1.5e-7, "-0.15E-6"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FormatEngineering(s, x), text) << x;
}

TEST(NumberFormat, LengthsAndStressesFollowTheUnitSystem) {
  NumberSettings s;
  EXPECT_EQ(FormatLength(s, 16), "16");
  EXPECT_EQ(FormatStress(s, 5, 0, 1000), " 1000");
  EXPECT_EQ(FormatStressSig(s, 1000), "1000");
  // UnitSystem 1 turns millimetres into inches with four decimals (25.4 gives 1.0000). Stresses
  // are multiplied by 145.037, which widens a width-5 field to 7.
  s.UnitSystem = 1;
  EXPECT_EQ(FormatLength(s, 25.4), "1.0000");
  EXPECT_EQ(FormatLength(s, 16), "0.6299");
  EXPECT_EQ(FormatStress(s, 5, 0, 1000), " 145037");  // width 7, no decimals
  EXPECT_EQ(FormatStress(s, 5, 3, 1), "    145.0");   // width 7, one decimal
  EXPECT_EQ(FormatStressSig(s, 1000), "145037");
}

TEST(NumberFormat, IntegersToText) {
  EXPECT_EQ(IntToStr(0), "0");
  // The lowest int64 value, which has no positive counterpart, must still print.
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(IntToStrZero(5, 3), "005");
  // Zero padding fills the total width including the minus sign, and a longer number is never cut.
  EXPECT_EQ(IntToStrZero(-5, 4), "-005");
  EXPECT_EQ(IntToStrZero(12345, 3), "12345");
  EXPECT_EQ(IntToStrRight(7, 2), " 7");
  EXPECT_EQ(IntToStrRight(12, 2), "12");
  EXPECT_EQ(IntToStrRight(-3, 4), "  -3");
}

TEST(NumberFormat, ParseFloatReadsWholeNumbersOnly) {
  // Either a comma or a point serves as the decimal mark, and an exponent is allowed. Infinity,
  // NaN, hex, overflow such as 1e999, a second comma and inner blanks all give 0.
  const std::pair<const char*, double> cases[] = {
      {"2,5", 2.5},   {"2.5", 2.5},  {"  -12.75  ", -12.75},
      {"+3", 3},      {"1E3", 1000}, {".5", 0.5},
      {"1,5,3", 0},   {"abc", 0},    {"", 0},
      {"   ", 0},     {"12abc", 0},  {"1 2", 0},
      {"inf", 0},     {"nan", 0},    {"0x10", 0},
      {"+-1", 0},     {"1e999", 0},  {"--1", 0},
      {"1,5e2", 150}, {"7.", 7},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseFloat(text), value) << text;
}

TEST(NumberFormat, ParseIntReadsWholeIntegersOnly) {
  // Fractions, trailing text and values beyond int64 give 0, while INT64_MAX itself is read.
  const std::pair<const char*, int64_t> cases[] = {
      {"42", 42},
      {"  7", 7},
      {"-15 ", -15},
      {"+8", 8},
      {"1.5", 0},
      {"12x", 0},
      {"", 0},
      {"99999999999999999999", 0},
      {"9223372036854775807", INT64_MAX},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInt(text), value) << text;
}

}  // namespace
}  // namespace vrk1
