#include "dbf/engine_dates.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

TEST(EngineDates, KindFollowsTheLocaleLanguage) {
  const std::pair<const char*, int> cases[] = {
      {"de_DE.UTF-8", 5}, {"es_ES", 6},       {"it_IT", 3}, {"ru_RU.UTF-8", 8}, {"fr_FR", 4},
      {"fr_CA", 7},       {"en_US.UTF-8", 0}, {"en_GB", 2}, {"C", 0},           {"nl_NL", 0}};
  for (const auto& [locale, kind] : cases) EXPECT_EQ(DateKindFromLocale(locale), kind) << locale;
  EXPECT_EQ(DecimalSeparatorForKind(5), ',');
  EXPECT_EQ(DecimalSeparatorForKind(0), '.');
  EXPECT_EQ(DecimalSeparatorForKind(7), '.');
}

TEST(EngineDates, FormatsEveryKindWithTheCentury) {
  const std::pair<int, const char*> cases[] = {
      {0, "12/24/2026"}, {1, "2026.12.24"}, {2, "24/12/2026"}, {3, "24-12-2026"},
      {4, "24.12.2026"}, {5, "24.12.2026"}, {8, "24.12.2026"}};
  for (const auto& [kind, text] : cases) {
    const DateFormat format{kind, true};
    EXPECT_EQ(FormatDate("20261224", format), text) << kind;
    EXPECT_EQ(DateToYmd(text, format), "20261224") << kind;
  }
  EXPECT_EQ(FormatDate("20261224", {5, false}), "24.12.26");
}

TEST(EngineDates, EmptyDatesStayEmpty) {
  EXPECT_EQ(FormatDate("        ", {5, true}), "  .  .    ");
  EXPECT_EQ(FormatDate("        ", {0, true}), "  /  /    ");
  for (const char* empty : {"        ", "          ", "  /  /  ", "  /  /    ", "  -  -  ",
                            "  -  -    ", "  .  .  ", "  .  .    ", ""}) {
    EXPECT_EQ(DateToYmd(empty, {5, true}), "        ") << '"' << empty << '"';
  }
  EXPECT_EQ(DayName("  .  .    ", {5, true}), std::string(10, ' '));
}

TEST(EngineDates, TwoDigitYearsGetTheCurrentCentury) {
  const std::string ymd = DateToYmd("01.02.26", {5, true});
  EXPECT_EQ(ymd.substr(2), "260201");
  EXPECT_TRUE(ymd.substr(0, 2) == "20" || ymd.substr(0, 2) == "21");
}

TEST(EngineDates, InvalidDatesAreNotStored) {
  EXPECT_EQ(DateToYmd("30.02.2026", {5, true}), "        ");
  EXPECT_EQ(DateToYmd("xx.02.2026", {5, true}), "        ");
  EXPECT_EQ(DateToYmd("29.02.2024", {5, true}), "20240229");
  EXPECT_EQ(DateToYmd("01.01.99999999999999999999", {5, true}), "        ");
  EXPECT_EQ(DateToYmd("4294967297.01.2026", {5, true}), "        ");  // 1 after a wrap
}

TEST(EngineDates, PartsLeapYearsAndWeekdays) {
  const DateFormat de{5, true};
  EXPECT_EQ(DateDay("24.12.2026", de), 24);
  EXPECT_EQ(DateMonth("24.12.2026", de), 12);
  EXPECT_EQ(DateYear("24.12.2026", de), 2026);
  EXPECT_EQ(DateDay("ab.12.2026", de), 0);
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2026));
  EXPECT_EQ(DayOfWeek("12.12.2026", de), 7);  // a Saturday
  EXPECT_EQ(DayOfWeek("01.01.2000", de), 7);
  EXPECT_EQ(DayOfWeek("01.03.2024", de), 6);
}

TEST(EngineDates, NamesAreFixedWidthInTheOemCodePage) {
  EXPECT_EQ(DayName("12.12.2026", {5, true}), "Samstag   ");
  EXPECT_EQ(MonthName("01.03.2026", {5, true}), Oem("März     "));
  EXPECT_EQ(MonthName("01.02.2026", {4, true}), Oem("Février  "));
  EXPECT_EQ(MonthName("01.08.2026", {7, true}), Oem("Août     "));
  EXPECT_EQ(DayName("12/12/2026", {0, true}), "Saturday ");
  EXPECT_EQ(MonthName("01.09.2026", {6, true}), "Septiembre");
  EXPECT_EQ(DayNameOf(3, 3), "Martedi  ");
  // Russian in code page 866: "Март" = 8C A0 E0 E2.
  EXPECT_EQ(MonthNameOf(3, 8), "\x8C\xA0\xE0\xE2    ");
}

}  // namespace
}  // namespace vrk1::dbf
