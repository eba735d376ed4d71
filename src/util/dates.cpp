#include "util/dates.h"

#include <ctime>

#include "util/number_format.h"
#include "util/platform/clock.h"

namespace vrk1 {

LocalDateTime LocalNow() {
  const std::tm local = platform::SystemClock().LocalNow();
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string FormatDate(const NumberSettings& s, int year, int month, int day) {
  const std::string dd = IntToStrZero(day, 2);
  const std::string mm = IntToStrZero(month, 2);
  const std::string yyyy = IntToStr(year);
  switch (s.DateFormat) {
    case 1:
      return dd + "." + mm + "." + yyyy;
    case 2:
      return mm + "/" + dd + "/" + yyyy;
    case 4:
      return dd + "/" + mm + "/" + yyyy;
    default:
      return yyyy + "/" + mm + "/" + dd;
  }
}

std::string TodayText(const NumberSettings& s) {
  return TodayText(s, LocalNow());
}

std::string TodayText(const NumberSettings& s, const LocalDateTime& now) {
  return FormatDate(s, now.year, now.month, now.day);
}

std::string NowTimeText() {
  return NowTimeText(LocalNow());
}

std::string NowTimeText(const LocalDateTime& now) {
  return IntToStr(now.hour) + ":" + IntToStrZero(now.minute, 2);
}

}  // namespace vrk1
