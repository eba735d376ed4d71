#pragma once
// The instruction set shared by the expression compiler and the evaluator. Every
// instruction knows the types of its operands, so the evaluator never checks types:
// numbers, dates, logicals and memo numbers live on the number stack, texts on the text
// stack.
#include <cstdint>
#include <string>
#include <string_view>

#include "dbf/engine_dates.h"

namespace vrk1::dbf::expr {

enum Op : uint16_t {
  kPushNumber,  // number (also logical and date literals)
  kPushText,    // literals_[index, index + size)
  kPushField,   // fields_[index]
  kCall,        // function arg
  kConcat,      // C + C
  kConcatMove,  // C - C: trailing blanks of the left operand go to the end
  kAdd,
  kSub,
  kMul,
  kDiv,
  kPow,
  kNeg,
  kCompareText,    // arg: Compare kind
  kCompareNumber,  // arg: Compare kind
  kContains,       // C $ C
  kNot,
  kAnd,
  kOr,
};

enum Compare : uint16_t {
  kEqual,
  kExactEqual,
  kNotEqual,
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual
};

enum Function : uint16_t {
  kAbs,
  kAsc,
  kAt,
  kCdow,
  kChr,
  kCmonth,
  kCtod,
  kDate,
  kDay,
  kDeleted,
  kDow,
  kDtoc,
  kDtos,
  kIifText,
  kIifNumber,
  kInt,
  kLeft,
  kLen,
  kLower,
  kLtrim,
  kMax,
  kMin,
  kMod,
  kMonth,
  kRecno,
  kReplicate,
  kRight,
  kRound,
  kRtrim,
  kSoundex,
  kSpace,
  kStr,
  kStuff,
  kSubstr,
  kTrim,
  kUpper,
  kVal,
  kYear,
};

// Day numbers of dates.
double DayNumber(int year, int month, int day);
// YYYYMMDD (or blanks, or an invalid date) to its day number; 0 when not a date.
double DayNumberOfYmd(std::string_view ymd);
// The date of a day number; false for 0 and numbers outside years 1..9999.
bool DateOfDayNumber(double number, int* year, int* month, int* day);
// YYYYMMDD or 8 blanks.
std::string YmdOfDayNumber(double number);
// A date text in the engine's date format to its day number; 0 when it is not a date
// (texts longer than any date format are refused before they are read).
double DayNumberOfText(std::string_view text, DateFormat format);

// Character helpers of the functions.
void AnsiUpper(std::string& text);
void AnsiLower(std::string& text);
std::string Soundex(std::string_view text);

}  // namespace vrk1::dbf::expr
