// The search criteria without tables or windows: the filter made of ranges and groups, the
// ranges typed in either unit system, and the criteria line of the configuration.
#include "material/search_criteria.h"

#include <gtest/gtest.h>

#include "material/saved_search.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using P = SearchProperty;

struct ExpressionCase {
  const char* name;
  std::vector<std::tuple<P, std::optional<double>, std::optional<double>>> ranges;
  std::vector<int64_t> groups;
  const char* expected;
};

TEST(SearchExpressionTest, RangesAndGroupsBecomeOneFilter) {
  const ExpressionCase cases[] = {
      {"nothing asked: every material", {}, {}, ""},
      {"both ends", {{P::Rm, 500, 800}}, {}, "RM >= 500 .AND. RM <= 800"},
      {"lower end only", {{P::A5, 12.5, {}}}, {}, "A5 >= 12.5"},
      {"upper end of a strength leaves out the missing values",
       {{P::SigmaW, {}, 300}},
       {},
       "SIGMA_W > 0 .AND. SIGMA_W <= 300"},
      {"upper end of elongation keeps 0", {{P::A5, {}, 1}}, {}, "A5 <= 1"},
      {"one group", {}, {5}, "TYPNR = 5"},
      {"groups in parentheses",
       {{P::Density, 7, 8}},
       {1, 5},
       "RHO >= 7 .AND. RHO <= 8 .AND. (TYPNR = 1 .OR. TYPNR = 5)"},
      {"several values in property order",
       {{P::TauW, 100, {}}, {P::Re, 300, {}}},
       {},
       "RE >= 300 .AND. TAU_W >= 100"},
      {"bounds rounded outwards to three decimals",
       {{P::Rm, 499.99971, 800.00012}},
       {},
       "RM >= 499.999 .AND. RM <= 800.001"},
  };
  for (const ExpressionCase& c : cases) {
    SearchCriteria criteria;
    for (const auto& [p, from, to] : c.ranges) criteria.Range(p) = {from, to};
    criteria.groups = c.groups;
    EXPECT_EQ(SearchExpression(criteria), c.expected) << c.name;
  }
}

TEST(SearchExpressionTest, SortKeyNamesTheFieldAndTheDirection) {
  SearchCriteria criteria;
  EXPECT_EQ(SearchSortKey(criteria), "RM");
  criteria.sortBy = P::TauW;
  criteria.descending = true;
  EXPECT_EQ(SearchSortKey(criteria), "-TAU_W");
}

TEST(SearchUnitsTest, StressesAreTypedInPsiInEnglishUnits) {
  NumberSettings english;
  english.UnitSystem = 1;
  // 650 MPa are 94274.05 psi; the stored end must include a material of exactly 650.
  const TakenRange rm = TakeSearchRange(english, P::Rm, "94274.05", "");
  ASSERT_FALSE(rm.refusal);
  EXPECT_NEAR(*rm.range.from, 650.0, 1e-9);
  SearchCriteria criteria;
  criteria.Range(P::Rm) = rm.range;
  EXPECT_EQ(SearchExpression(criteria), "RM >= 650");
  EXPECT_EQ(SearchEndText(english, P::Rm, 650.0), "94274.05");
  EXPECT_EQ(SearchUnitLabel(english, P::E), "psi");
  // Elongation and density have no English unit here.
  EXPECT_EQ(*TakeSearchRange(english, P::Density, "7,85", "").range.from, 7.85);
  EXPECT_EQ(SearchUnitLabel(english, P::Density), Oem("kg/dm³"));
  EXPECT_EQ(SearchUnitLabel(NumberSettings{}, P::SigmaW), "MPa");
}

TEST(SearchUnitsTest, EndsShowWithTheDecimalMark) {
  NumberSettings comma;
  comma.DecimalMark = 2;
  EXPECT_EQ(SearchEndText(comma, P::A5, 12.5), "12,5");
  EXPECT_EQ(SearchEndText(comma, P::A5, std::nullopt), "");
  EXPECT_EQ(*TakeSearchRange(comma, P::A5, "12,5", "").range.from, 12.5);
}

TEST(SearchUnitsTest, WrongRangesAreRefusedNamingTheValue) {
  const struct {
    const char* from;
    const char* to;
    const char* refusal;  // UTF-8
  } cases[] = {
      {"abc", "", "Rm: \"abc\" ist keine Zahl !"},
      {"", "12x", "Rm: \"12x\" ist keine Zahl !"},
      {"-5", "", "Rm: Gültiger Wertebereich: 1 .. 5000 MPa !"},
      {"800", "500", "Rm: 800 > 500 (von größer als bis) !"},
  };
  for (const auto& c : cases) {
    const TakenRange taken = TakeSearchRange(NumberSettings{}, P::Rm, c.from, c.to);
    ASSERT_TRUE(taken.refusal) << c.from << " " << c.to;
    EXPECT_EQ(taken.refusal->rfind(Oem(c.refusal), 0), 0u) << *taken.refusal;
  }
  const TakenRange open = TakeSearchRange(NumberSettings{}, P::Rm, "  ", "");
  EXPECT_FALSE(open.refusal);
  EXPECT_EQ(open.range, SearchRange{});
}

TEST(SavedSearchTest, CriteriaLineReadsBackExactly) {
  SearchCriteria c;
  c.Range(P::Rm) = {499.99971, 800};
  c.Range(P::SigmaW) = {{}, 0.1};
  c.Range(P::Density) = {7.85, {}};
  c.Range(P::SafetyD) = {2.5, {}};
  c.groups = {1, 30};
  c.sizeD = 40;
  c.sortBy = P::E;
  c.descending = true;
  const std::string line = FormatSearchCriteria(c);
  EXPECT_EQ(line, "RM=499.99971..800;RHO=7.85..;SIGMA_W=..0.1;S_D=2.5..;TYPNR=1,30;D=40;SORT=-E");
  EXPECT_EQ(ParseSearchCriteria(line), c);
  EXPECT_EQ(FormatSearchCriteria(SearchCriteria{}), "SORT=RM");
}

TEST(SavedSearchTest, ItemsNotUnderstoodAreLeftOut) {
  SearchCriteria expected;
  expected.Range(P::Re) = {300, {}};
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"RE=300..", "plain"},
      {"RE=300..;HARDNESS=200..;SORT=HB", "a later version's items"},
      {"RE=300..;RM=abc..;A5=..x;Z=5;RHO=..-1", "ends that are no numbers"},
      {"RE=300..;RM=800..500", "reversed ends"},
      {"RE=300..;TYPNR=1,,2;TYPNR=100", "groups that are no group numbers"},
      {"RE=300..;RM=1e999..;;=;SORT=-", "overflow and empty items"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSearchCriteria(c.line), expected) << c.why;
  }
}

TEST(SavedSearchTest, SettingsKeepTheFilterOnOneLine) {
  Settings settings;
  SavedSearch search;
  search.criteria.groups = {5};
  search.expression = "TYPNR = 5 .AND.\r\nRM > 100";
  KeepLastSearch(settings, search);
  EXPECT_EQ(settings.lastSearchCriteria, "TYPNR=5;SORT=RM");
  EXPECT_EQ(settings.lastSearchFilter, "TYPNR = 5 .AND.  RM > 100");
  EXPECT_EQ(LastSearch(settings).criteria, search.criteria);
  EXPECT_EQ(LastSearch(Settings{}), SavedSearch{});
}

}  // namespace
}  // namespace vrk1
