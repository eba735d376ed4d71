// The functions of dBASE expressions, and the date and character helpers they use.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "dbf/engine_dates.h"
#include "dbf/expr_program.h"
#include "dbf/expression.h"
#include "util/code_pages.h"
#include "util/platform/clock.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace expr {
namespace {

// Day number of 1 January 1970 (days since 1 January of year 1 counting 1, + 1721425).
constexpr int64_t kEpochDayNumber = 2440588;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts years from 1 March, moving January and February into the previous year so the leap day
  // comes last. Trace for 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, then 4 ·
  // 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  // Floor division, so negative years land in the correct 400-year era.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
  // Shifts the origin to 1 March of year 0, the inverse of DaysFromCivil.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Removes the era's leap days before dividing, which yields the year of the era (0..399).
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  *year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (*month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1..12, because it indexes kDays.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// ANSI (Windows-1252) letters: a-z, the accented range, and the four letters whose
// partners lie in 0x80..0x9F.
unsigned char UpperByte(unsigned char c) {
  // Lowercase letters and the upper range shift down by 0x20, except one excluded byte. The four
  // listed bytes map by hand, and every other byte is returned unchanged.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  switch (c) {
    case 0x9A:
      return 0x8A;  // s caron
    case 0x9C:
      return 0x8C;  // oe
    case 0x9E:
      return 0x8E;  // z caron
    case 0xFF:
      return 0x9F;  // y diaeresis
    default:
      return c;
  }
}

unsigned char LowerByte(unsigned char c) {
  // The mirror image of UpperByte: each mapping here reverses one there.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
    default:
      return c;
  }
}

double Today() {
  const std::tm local = platform::SystemClock().LocalNow();
  // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar values.
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A count argument as a length: negative counts are 0, huge ones the text bound.
size_t Count(double value) {
  // A NaN fails `value > 0` and gives 0. Fractions are truncated: 2.9 gives 2.
  if (!(value > 0)) return 0;
  return value >= double{kMaxExprText} ? kMaxExprText : static_cast<size_t>(value);
}

std::string Str(double value, double width, double decimals) {
  const size_t w = Count(width);
  // Decimals are capped at 15. The largest double printed this way has 309 integer digits, so it
  // still fits the 400-byte buffer.
  const int d = static_cast<int>(std::min<size_t>(Count(decimals), 15));
  char buffer[400];
  const int written = std::snprintf(buffer, sizeof buffer, "%.*f", d, value);
  // A result wider than the width becomes asterisks: STR(12345, 3) is "***". STR(3.14159, 6, 2) is
  // "  3.14".
  if (written < 0 || static_cast<size_t>(written) > w) return std::string(w, '*');
  std::string out(w - written, ' ');
  return out.append(buffer, written);
}

double Round(double value, double decimals) {
  // The fraction is cut, not rounded: Round(2.567, 2) is 2.56. A negative decimals value only
  // drops the fraction: Round(1234.5, -2) is 1234.
  const double whole = std::trunc(value);
  const double scale = std::pow(10.0, std::trunc(decimals));
  // Past a double's range of powers the cut keeps every digit (ROUND(x, 309) is x) or
  // no fraction at all; 0 · inf and 0 / 0 would give NaN.
  if (!std::isfinite(scale)) return value;
  // The scale becomes 0 once 10 raised to a very negative power underflows.
  if (scale == 0) return whole;
  const double cut = whole + std::trunc((value - whole) * scale) / scale;
  return std::isfinite(cut) ? cut : value;
}

std::string DateText(double number, DateFormat format) {
  return FormatDate(YmdOfDayNumber(number), format);
}

}  // namespace

double DayNumber(int year, int month, int day) {
  // Adds the day number of 1970-01-01, so that date gives 2440588.
  return static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kEpochDayNumber);
}

double DayNumberOfYmd(std::string_view ymd) {
  // Reads only the first 8 characters as YYYYMMDD. Blanks, other non-digits, or an impossible date
  // such as 20230230 give 0, the empty date.
  if (ymd.size() < 8) return 0.0;
  int parts[3] = {0, 0, 0};
  const size_t widths[3] = {4, 2, 2};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const char* first = ymd.data() + start;
    const auto result = std::from_chars(first, first + widths[i], parts[i]);
    if (result.ec != std::errc() || result.ptr != first + widths[i]) return 0.0;
    start += widths[i];
  }
  if (parts[0] < 1 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
      parts[2] > DaysInMonth(parts[0], parts[1])) {
    return 0.0;
  }
  return DayNumber(parts[0], parts[1], parts[2]);
}

bool DateOfDayNumber(double number, int* year, int* month, int* day) {
  // Dates outside 0001-01-01..9999-12-31, and NaN, are refused.
  if (!(number >= DayNumber(1, 1, 1) && number <= DayNumber(9999, 12, 31))) return false;
  // Any fraction of the day number is truncated.
  CivilFromDays(static_cast<int64_t>(number) - kEpochDayNumber, year, month, day);
  return true;
}

std::string YmdOfDayNumber(double number) {
  int year = 0, month = 0, day = 0;
  // Invalid day numbers give 8 blanks, the same width as a valid result.
  if (!DateOfDayNumber(number, &year, &month, &day)) return std::string(8, ' ');
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

double DayNumberOfText(std::string_view text, DateFormat format) {
  constexpr size_t kLongestDate = 10;  // dd.MM.yyyy
  // The text is trimmed first; anything still longer than 10 characters gives the empty date 0.
  text = TrimView(text);
  if (text.size() > kLongestDate) return 0.0;
  return DayNumberOfYmd(DateToYmd(text, format));
}

void AnsiUpper(std::string& text) {
  for (char& c : text) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
}

void AnsiLower(std::string& text) {
  for (char& c : text) c = static_cast<char>(LowerByte(static_cast<unsigned char>(c)));
}

// American soundex: the first letter, then the digits of the following consonants,
// neighbours of one digit counted once (also across H and W), padded with "0" to four.
std::string Soundex(std::string_view text) {
  // One digit per letter A..Z; a '0' entry is never appended.
  static constexpr char kDigits[] = "01230120022455012623010202";  // A..Z
  std::string out;
  char last = 0;
  for (char raw : text) {
    const char c = static_cast<char>(UpperByte(static_cast<unsigned char>(raw)));
    // Non-letters are skipped without touching last.
    if (c < 'A' || c > 'Z') continue;
    const char digit = kDigits[c - 'A'];
    // The first letter is kept as a letter, but its digit still sets last, so a following letter
    // with the same digit is dropped.
    if (out.empty()) {
      out += c;
    } else if (digit != '0' && digit != last) {
      out += digit;
      if (out.size() == 4) break;
    }
    // H and W leave last unchanged, so equal digits on both sides of them count once.
    if (c != 'H' && c != 'W') last = digit;
  }
  // Text without letters gives four blanks.
  if (out.empty()) return std::string(4, ' ');
  // Pads with '0': a letter and one digit become the letter, the digit and "00".
  out.resize(4, '0');
  return out;
}

}  // namespace expr

using namespace expr;

// Only CallNumberFunction can fail, through MOD by zero. Every other branch returns true.
bool Evaluator::Call(const Expression::Instr& instr, const FieldSource& source) {
  switch (static_cast<Function>(instr.arg)) {
    case kAbs:
    case kInt:
    case kIifNumber:
    case kMax:
    case kMin:
    case kMod:
    case kRound:
      return CallNumberFunction(instr);
    case kCdow:
    case kCmonth:
    case kCtod:
    case kDate:
    case kDay:
    case kDow:
    case kDtoc:
    case kDtos:
    case kMonth:
    case kYear:
      CallDateFunction(instr);
      return true;
    case kDeleted:
      numbers_[numberTop_++] = source.Deleted() ? 1.0 : 0.0;
      return true;
    case kRecno:
      numbers_[numberTop_++] = source.RecNo();
      return true;
    case kAsc:
    case kAt:
    case kChr:
    case kLen:
    case kVal:
      CallTextMeasure(instr);
      return true;
    case kIifText:
    case kLeft:
    case kLower:
    case kLtrim:
    case kReplicate:
    case kRight:
    case kRtrim:
    case kSoundex:
    case kSpace:
    case kStr:
    case kStuff:
    case kSubstr:
    case kTrim:
    case kUpper:
      CallTextFunction(instr);
      return true;
  }
  return true;
}

bool Evaluator::CallNumberFunction(const Expression::Instr& instr) {
  double* n = numbers_.data();
  // num(count) points at the first of the top `count` numbers.
  const auto num = [&](size_t count) { return n + numberTop_ - count; };
  switch (static_cast<Function>(instr.arg)) {
    case kAbs:
      n[numberTop_ - 1] = std::fabs(n[numberTop_ - 1]);
      break;
    case kInt:
      n[numberTop_ - 1] = std::trunc(n[numberTop_ - 1]);
      break;
    case kIifNumber: {
      double* args = num(3);
      // Both branches were already evaluated; the chosen one overwrites the condition's slot, and
      // the other two slots are dropped.
      args[0] = args[0] != 0.0 ? args[1] : args[2];
      numberTop_ -= 2;
      break;
    }
    case kMax:
    case kMin: {
      double* args = num(2);
      args[0] = instr.arg == kMax ? std::max(args[0], args[1]) : std::min(args[0], args[1]);
      --numberTop_;
      break;
    }
    case kMod: {
      double* args = num(2);
      const double divisor = std::trunc(args[1]);
      if (divisor == 0.0) return DivisionByZero();
      // Both operands are truncated, and fmod keeps the dividend's sign: MOD(-7, 3) is -1.
      args[0] = std::fmod(std::trunc(args[0]), divisor);
      --numberTop_;
      break;
    }
    case kRound: {
      double* args = num(2);
      args[0] = Round(args[0], args[1]);
      --numberTop_;
      break;
    }
    default:
      break;
  }
  return true;
}

void Evaluator::CallDateFunction(const Expression::Instr& instr) {
  const DateFormat format = engine_->settings.dateFormat;
  double* n = numbers_.data();
  int year = 0, month = 0, day = 0;
  switch (static_cast<Function>(instr.arg)) {
    case kCdow:
    case kCmonth:
    case kDtoc:
    case kDtos: {
      // Pops the day number and pushes the text result.
      const double date = n[--numberTop_];
      std::string& out = texts_[textTop_++];
      if (instr.arg == kDtos) {
        out = YmdOfDayNumber(date);
      } else if (instr.arg == kDtoc) {
        out = DateText(date, format);
      } else {
        const std::string shown = DateText(date, format);
        // The day and month names are converted from OEM to ANSI text.
        out = OemToAnsi(instr.arg == kCdow ? DayName(shown, format) : MonthName(shown, format));
      }
      break;
    }
    case kCtod: {
      // Replaces the text with its day number; unreadable text gives 0.
      const double date = DayNumberOfText(texts_[textTop_ - 1], format);
      --textTop_;
      n[numberTop_++] = date;
      break;
    }
    case kDate:
      n[numberTop_++] = Today();
      break;
    case kDay:
    case kMonth:
    case kYear: {
      double& value = n[numberTop_ - 1];
      // The empty date 0 and other invalid day numbers give 0.
      if (!DateOfDayNumber(value, &year, &month, &day)) {
        value = 0.0;
      } else {
        value = instr.arg == kDay ? day : (instr.arg == kMonth ? month : year);
      }
      break;
    }
    case kDow: {
      double& value = n[numberTop_ - 1];
      // Sunday is 1. Trace for day number 2440588 (1970-01-01, a Thursday): 2440589 % 7 = 4, plus
      // 1 gives 5.
      value = DateOfDayNumber(value, &year, &month, &day)
                  ? static_cast<double>((static_cast<int64_t>(value) + 1) % 7 + 1)
                  : 0.0;
      break;
    }
    default:
      break;
  }
}

// Functions between texts and numbers: a text's code, position, length or value, and the
// character of a code.
void Evaluator::CallTextMeasure(const Expression::Instr& instr) {
  double* n = numbers_.data();
  // text(1) is the top text and text(2) the one below it.
  const auto text = [&](size_t count) -> std::string& { return texts_[textTop_ - count]; };
  const auto pushNumber = [&](double value) { n[numberTop_++] = value; };
  switch (static_cast<Function>(instr.arg)) {
    case kAsc: {
      std::string& t = text(1);
      // An empty text gives 0; otherwise the first byte is read unsigned, giving 0..255.
      pushNumber(t.empty() ? 0.0 : static_cast<unsigned char>(t[0]));
      --textTop_;
      break;
    }
    case kAt: {
      // text(2) is the first argument (the searched-for text) and text(1) the second. An empty
      // search text gives 0, and positions are 1-based: AT("c", "abc") is 3.
      const size_t at = text(2).empty() ? std::string::npos : text(1).find(text(2));
      textTop_ -= 2;
      pushNumber(at == std::string::npos ? 0.0 : static_cast<double>(at + 1));
      break;
    }
    case kLen: {
      const double length = static_cast<double>(text(1).size());
      --textTop_;
      pushNumber(length);
      break;
    }
    case kVal: {
      std::string& t = text(1);
      // Leading blanks are skipped; an all-blank text leaves an empty range, and the value stays
      // 0. Reading stops at the first character that can't continue the number: "12abc" gives 12.
      const size_t start = std::min(t.find_first_not_of(' '), t.size());
      double value = 0.0;
      std::from_chars(t.data() + start, t.data() + t.size(), value);
      // The leading number of the text, as dBASE reads it; "nan" and "inf" are no numbers.
      if (!std::isfinite(value)) value = 0.0;
      --textTop_;
      pushNumber(value);
      break;
    }
    case kChr: {
      // The low byte of the whole number; numbers beyond any integer type give 0.
      const double code = n[--numberTop_];
      // CHR(321) gives byte 65, and CHR(-1) gives -1 + 256 = 255.
      const double low = std::isfinite(code) ? std::fmod(std::trunc(code), 256.0) : 0.0;
      texts_[textTop_++].assign(1, static_cast<char>(static_cast<int>(low < 0 ? low + 256 : low)));
      break;
    }
    default:
      break;
  }
}

void Evaluator::CallTextFunction(const Expression::Instr& instr) {
  double* n = numbers_.data();
  const auto num = [&](size_t count) { return n + numberTop_ - count; };
  const auto text = [&](size_t count) -> std::string& { return texts_[textTop_ - count]; };
  switch (static_cast<Function>(instr.arg)) {
    case kIifText: {
      const bool condition = n[--numberTop_] != 0.0;
      // The condition is popped from the number stack. When it is false, the second branch is
      // swapped down into the result slot before the top is dropped.
      if (!condition) text(2).swap(text(1));
      --textTop_;
      break;
    }
    case kLeft:
    case kRight: {
      // A count at or beyond the text's length leaves the text unchanged.
      const size_t count = Count(n[--numberTop_]);
      std::string& t = text(1);
      if (count < t.size()) {
        if (instr.arg == kLeft) {
          t.resize(count);
        } else {
          t.erase(0, t.size() - count);
        }
      }
      break;
    }
    case kLower:
      AnsiLower(text(1));
      break;
    case kUpper:
      AnsiUpper(text(1));
      break;
    case kLtrim: {
      std::string& t = text(1);
      // An all-blank text is erased completely.
      t.erase(0, std::min(t.find_first_not_of(' '), t.size()));
      break;
    }
    case kRtrim:
    case kTrim: {
      std::string& t = text(1);
      // npos + 1 is 0, so an all-blank text becomes empty.
      t.resize(t.find_last_not_of(' ') + 1);
      break;
    }
    case kReplicate: {
      std::string& t = text(1);
      const size_t times = Count(n[--numberTop_]);
      if (t.empty() || times == 0) {
        t.clear();
        break;
      }
      // The total is capped at kMaxExprText. Whole copies of the original unit are appended, and
      // only the last copy is cut short when the cap falls inside it.
      const size_t total = std::min(t.size() * std::min(times, kMaxExprText), kMaxExprText);
      const size_t unit = t.size();
      t.reserve(total);
      while (t.size() < total) t.append(t, 0, std::min(unit, total - t.size()));
      break;
    }
    case kSoundex:
      text(1) = Soundex(text(1));
      break;
    case kSpace:
      texts_[textTop_++].assign(Count(n[--numberTop_]), ' ');
      break;
    case kStr: {
      // instr.size is the argument count set by the compiler. When omitted, the width defaults to
      // 10 and the decimals to 0.
      const size_t count = instr.size;
      double* args = num(count);
      const double width = count > 1 ? args[1] : 10.0;
      const double decimals = count > 2 ? args[2] : 0.0;
      texts_[textTop_++] = Str(args[0], width, decimals);
      numberTop_ -= count;
      break;
    }
    case kStuff: {
      double* args = num(2);
      std::string& s = text(2);
      // The start is 1-based and clamped to the text's end, and the removed count is clamped to
      // what remains: STUFF("abcdef", 2, 3, "X") is "aXef".
      const size_t from = std::min(Count(args[0] - 1), s.size());
      const size_t removed = std::min(Count(args[1]), s.size() - from);
      s.replace(from, removed, text(1));
      if (s.size() > kMaxExprText) s.resize(kMaxExprText);
      --textTop_;
      numberTop_ -= 2;
      break;
    }
    case kSubstr: {
      const size_t count = instr.size;
      // Takes count - 1 numbers. A start of 0 or below begins at the first character, and a
      // missing length takes the rest: SUBSTR("abcdef", 3) is "cdef".
      double* args = num(count - 1);
      std::string& s = text(1);
      const size_t from = std::min(Count(args[0] - 1), s.size());
      const size_t length = count > 2 ? Count(args[1]) : s.size();
      s = s.substr(from, length);
      numberTop_ -= count - 1;
      break;
    }
    default:
      break;
  }
}

}  // namespace vrk1::dbf
