#pragma once
// Dates of the engine. Files hold YYYYMMDD; field values in memory hold a text in the
// engine's date format, chosen by the user's language. The century setting is on, so
// years keep four digits and no date moves into the wrong century on a rewrite.
//
// Date format kinds: 0 MM/dd/yy, 1 yy.MM.dd, 2 dd/MM/yy, 3 dd-MM-yy, 4..8 dd.MM.yy
// (yyyy with the century on).
#include <string>
#include <string_view>

namespace vrk1::dbf {

struct DateFormat {
  int kind = 0;
  bool century = true;
};

// Kind from a locale name such as "de_DE.UTF-8" (de 5, es 6, it 3, ru 8, fr 4, fr_CA 7,
// en_US 0, other en 2, everything else 0).
int DateKindFromLocale(std::string_view locale);
// Kind from LC_ALL, LC_TIME or LANG, the first one set.
int DateKindFromEnvironment();
// "," for kinds 3 to 6, "." otherwise.
char DecimalSeparatorForKind(int kind);

// The value of an empty date field: blanks around the separators ("  .  .    ").
std::string EmptyDate(DateFormat format);
// True for blank texts and every empty pattern ("  /  /  ", "  .  .    ", ...).
bool IsEmptyDate(std::string_view text);

// YYYYMMDD (8 blanks: empty) to the memory format.
std::string FormatDate(std::string_view ymd, DateFormat format);
// Memory format to YYYYMMDD; 8 blanks for empty or unreadable texts. A 2-digit year gets
// the current century.
std::string DateToYmd(std::string_view text, DateFormat format);

// Parts of a date in the memory format; 0 when a part does not convert.
int DateDay(std::string_view text, DateFormat format);
int DateMonth(std::string_view text, DateFormat format);
int DateYear(std::string_view text, DateFormat format);
bool IsLeapYear(int year);
// 1 Sunday .. 7 Saturday; 0 for an empty or invalid date.
int DayOfWeek(std::string_view text, DateFormat format);

// Fixed-width names in the OEM code page of the kind's language (Russian: 866);
// 10 blanks for an empty date.
std::string DayName(std::string_view text, DateFormat format);
std::string MonthName(std::string_view text, DateFormat format);
std::string DayNameOf(int weekday, int kind);  // weekday 1..7
std::string MonthNameOf(int month, int kind);  // month 1..12

}  // namespace vrk1::dbf
