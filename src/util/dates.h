#pragma once
// Date and time texts for reports and drawings, in the configured date format.
#include <string>

#include "util/number_settings.h"

namespace vrk1 {

// A moment on the local clock.
struct LocalDateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
};

// The local date and time now.
LocalDateTime LocalNow();

// Day and month with two digits, the year as it is; by DateFormat: 1 "DD.MM.YYYY",
// 2 "MM/DD/YYYY", 4 "DD/MM/YYYY", 3 and every other value "YYYY/MM/DD".
std::string FormatDate(const NumberSettings& s, int year, int month, int day);

std::string TodayText(const NumberSettings& s);
std::string TodayText(const NumberSettings& s, const LocalDateTime& now);

// Hours without padding, minutes with two digits: "9:05".
std::string NowTimeText();
std::string NowTimeText(const LocalDateTime& now);

}  // namespace vrk1
