#include "dbf/engine_dates.h"

#include <array>
#include <ctime>

#include "util/code_pages.h"
#include "util/platform/clock.h"
#include "util/platform/environment.h"

namespace vrk1::dbf {
namespace {

enum class Order { MonthDayYear, YearMonthDay, DayMonthYear };

Order OrderOf(int kind) {
  if (kind == 0) return Order::MonthDayYear;
  if (kind == 1) return Order::YearMonthDay;
  return Order::DayMonthYear;
}

char SeparatorOf(int kind) {
  if (kind == 0 || kind == 2) return '/';
  if (kind == 3) return '-';
  return '.';
}

struct Ymd {
  int year = 0, month = 0, day = 0;
};

// Two-digit numbers, or four for the year: the text as the user or a table left it.
int Number(std::string_view digits) {
  int value = 0;
  bool any = false;
  for (char c : digits) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    if (value > 99999999) return 0;  // no date part; and no overflow on long digit runs
    value = value * 10 + (c - '0');
    any = true;
  }
  return any ? value : 0;
}

int CurrentCentury() {
  return (platform::SystemClock().LocalNow().tm_year + 1900) / 100 * 100;
}

// Splits the memory text into its three numbers in the kind's order.
Ymd Split(std::string_view text, DateFormat format) {
  std::array<std::string_view, 3> parts;
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    size_t end = start;
    while (end < text.size() && text[end] != '/' && text[end] != '.' && text[end] != '-') ++end;
    parts[i] = text.substr(start, end - start);
    start = end < text.size() ? end + 1 : end;
  }
  Ymd d;
  switch (OrderOf(format.kind)) {
    case Order::MonthDayYear:
      d = {Number(parts[2]), Number(parts[0]), Number(parts[1])};
      break;
    case Order::YearMonthDay:
      d = {Number(parts[0]), Number(parts[1]), Number(parts[2])};
      break;
    case Order::DayMonthYear:
      d = {Number(parts[2]), Number(parts[1]), Number(parts[0])};
      break;
  }
  const std::string_view yearText =
      OrderOf(format.kind) == Order::YearMonthDay ? parts[0] : parts[2];
  if (d.year > 0 && yearText.find_first_not_of(' ') != std::string_view::npos &&
      yearText.size() - yearText.find_first_not_of(' ') <= 2) {
    d.year += CurrentCentury();
  }
  return d;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Valid(const Ymd& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

void AppendTwo(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

std::string Compose(const std::string& day, const std::string& month, const std::string& year,
                    int kind) {
  const char sep = SeparatorOf(kind);
  switch (OrderOf(kind)) {
    case Order::MonthDayYear:
      return month + sep + day + sep + year;
    case Order::YearMonthDay:
      return year + sep + month + sep + day;
    case Order::DayMonthYear:
      break;
  }
  return day + sep + month + sep + year;
}

// Russian names arrive as UTF-8 Cyrillic and are stored in code page 866.
std::string Cp866(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80 || i + 1 >= utf8.size()) {
      out += static_cast<char>(lead);
      continue;
    }
    const char32_t cp = ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    if (cp >= 0x410 && cp <= 0x43F) {
      out += static_cast<char>(0x80 + (cp - 0x410));  // А..п
    } else if (cp >= 0x440 && cp <= 0x44F) {
      out += static_cast<char>(0xE0 + (cp - 0x440));  // р..я
    } else {
      out += '?';
    }
  }
  return out;
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

enum Language { kEnglish, kItalian, kFrench, kGerman, kSpanish, kRussian };

Language LanguageOf(int kind) {
  switch (kind) {
    case 3:
      return kItalian;
    case 4:
    case 7:
      return kFrench;
    case 5:
      return kGerman;
    case 6:
      return kSpanish;
    case 8:
      return kRussian;
    default:
      return kEnglish;
  }
}

struct NameTable {
  std::array<const char*, 7> days;
  size_t dayWidth;
  std::array<const char*, 12> months;
  size_t monthWidth;
};

const NameTable& NamesOf(Language language) {
  static const NameTable kTables[] = {
      {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
       9,
       {"January", "February", "March", "April", "May", "June", "July", "August", "September",
        "October", "November", "December"},
       9},
      {{"Domenica", "Lunedi", "Martedi", "Mercoledi", "Giovedi", "Venerdi", "Sabato"},
       9,
       {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto",
        "Settembre", "Ottobre", "Novembre", "Dicembre"},
       9},
      {{"Dimanche", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"},
       9,
       {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
        "Octobre", "Novembre", "Décembre"},
       9},
      {{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
       10,
       {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
        "Oktober", "November", "Dezember"},
       9},
      {{"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"},
       9,
       {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
        "Octubre", "Noviembre", "Diciembre"},
       10},
      {{"Воскресенье", "Понедельник", "Вторник", "Среда", "Четверг", "Пятница", "Суббота"},
       11,
       {"Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь",
        "Октябрь", "Ноябрь", "Декабрь"},
       8},
  };
  return kTables[language];
}

std::string LocalName(const char* utf8, Language language, size_t width) {
  return Padded(language == kRussian ? Cp866(utf8) : Oem(utf8), width);
}

}  // namespace

int DateKindFromLocale(std::string_view locale) {
  const std::string_view lang = locale.substr(0, 2);
  if (lang == "de") return 5;
  if (lang == "es") return 6;
  if (lang == "it") return 3;
  if (lang == "ru") return 8;
  if (lang == "fr") return locale.substr(0, 5) == "fr_CA" ? 7 : 4;
  if (lang == "en") return locale.substr(0, 5) == "en_US" || locale.size() == 2 ? 0 : 2;
  return 0;
}

int DateKindFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    const std::string value = platform::EnvironmentValue(name);
    if (!value.empty()) return DateKindFromLocale(value);
  }
  return 0;
}

char DecimalSeparatorForKind(int kind) {
  return kind >= 3 && kind <= 6 ? ',' : '.';
}

std::string EmptyDate(DateFormat format) {
  return Compose("  ", "  ", format.century ? "    " : "  ", format.kind);
}

bool IsEmptyDate(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '/' && c != '.' && c != '-') return false;
  }
  return true;
}

std::string FormatDate(std::string_view ymd, DateFormat format) {
  if (ymd.size() != 8 || IsEmptyDate(ymd)) return EmptyDate(format);
  const std::string year(format.century ? ymd.substr(0, 4) : ymd.substr(2, 2));
  return Compose(std::string(ymd.substr(6, 2)), std::string(ymd.substr(4, 2)), year, format.kind);
}

std::string DateToYmd(std::string_view text, DateFormat format) {
  if (IsEmptyDate(text)) return std::string(8, ' ');
  const Ymd d = Split(text, format);
  if (!Valid(d)) return std::string(8, ' ');
  std::string out;
  AppendTwo(out, d.year / 100);
  AppendTwo(out, d.year);
  AppendTwo(out, d.month);
  AppendTwo(out, d.day);
  return out;
}

int DateDay(std::string_view text, DateFormat format) {
  return Split(text, format).day;
}
int DateMonth(std::string_view text, DateFormat format) {
  return Split(text, format).month;
}
int DateYear(std::string_view text, DateFormat format) {
  return Split(text, format).year;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DayOfWeek(std::string_view text, DateFormat format) {
  if (IsEmptyDate(text)) return 0;
  Ymd d = Split(text, format);
  if (!Valid(d)) return 0;
  static constexpr int kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (d.month < 3) d.year -= 1;
  const int weekday =
      (d.year + d.year / 4 - d.year / 100 + d.year / 400 + kShift[d.month - 1] + d.day) % 7;
  return weekday + 1;
}

std::string DayNameOf(int weekday, int kind) {
  if (weekday < 1 || weekday > 7) return std::string(10, ' ');
  const Language language = LanguageOf(kind);
  const NameTable& names = NamesOf(language);
  return LocalName(names.days[weekday - 1], language, names.dayWidth);
}

std::string MonthNameOf(int month, int kind) {
  if (month < 1 || month > 12) return std::string(10, ' ');
  const Language language = LanguageOf(kind);
  const NameTable& names = NamesOf(language);
  return LocalName(names.months[month - 1], language, names.monthWidth);
}

std::string DayName(std::string_view text, DateFormat format) {
  return DayNameOf(DayOfWeek(text, format), format.kind);
}

std::string MonthName(std::string_view text, DateFormat format) {
  if (IsEmptyDate(text)) return std::string(10, ' ');
  return MonthNameOf(DateMonth(text, format), format.kind);
}

}  // namespace vrk1::dbf
