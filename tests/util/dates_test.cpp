/*
 * Checks date and time text. FormatDate arranges day, month and year by DateFormat, and any
 * unknown format falls back to format 3. TodayText and NowTimeText take an explicit moment, so
 * their results are repeatable, and LocalNow must give a plausible clock reading.
 */
#include "util/dates.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

TEST(Dates, FormatDateFollowsTheDateFormat) {
  const std::pair<int, const char*> cases[] = {
      {1, "03.02.2001"}, {2, "02/03/2001"}, {3, "2001/02/03"},
      {4, "03/02/2001"}, {0, "2001/02/03"},  // any other value as 3
      {9, "2001/02/03"},
  };
  NumberSettings s;
  for (const auto& [format, text] : cases) {
    s.DateFormat = format;
    EXPECT_EQ(FormatDate(s, 2001, 2, 3), text) << format;
  }
  s.DateFormat = 1;
  EXPECT_EQ(FormatDate(s, 1999, 12, 31), "31.12.1999");
}

TEST(Dates, TodayAndNowUseTheGivenMoment) {
  NumberSettings s;
  const LocalDateTime moment{2026, 12, 1, 9, 5};
  EXPECT_EQ(TodayText(s, moment), "01.12.2026");
  // The hour is not padded, while minutes always take two digits: 9:05, 0:00.
  EXPECT_EQ(NowTimeText(moment), "9:05");
  EXPECT_EQ(NowTimeText(LocalDateTime{2026, 1, 1, 23, 59}), "23:59");
  EXPECT_EQ(NowTimeText(LocalDateTime{2026, 1, 1, 0, 0}), "0:00");
}

TEST(Dates, LocalNowIsAPlausibleDate) {
  const LocalDateTime now = LocalNow();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  // Default settings give a ten-character date, as in the DD.MM.YYYY form of format 1.
  EXPECT_EQ(TodayText(NumberSettings{}).size(), 10u);
}

}  // namespace
}  // namespace vrk1
