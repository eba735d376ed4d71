#pragma once
// Numbers to text and back. Every text is made and read without the C locale: "." inside
// the program, the configured decimal mark only in the output of FormatFixed (and the
// functions built on it). Reals are doubles.
#include <cstdint>
#include <string>
#include <string_view>

#include "util/number_settings.h"

namespace vrk1 {

// Decimal exponent k of |x|, 10^k <= |x| < 10^(k+1), also at exact powers of ten; 0 for 0
// and for NaN or infinity.
int DecimalExponent(double x);

// Integer digits and decimals with which a number shows about `digits` significant
// digits without trailing zeros. Numbers of `digits` integer digits or more are never cut.
struct SigDigits {
  int integerDigits = 0;  // the width handed to FormatFixed
  int decimals = 0;       // never negative
};
SigDigits SigLayout(double x, int digits = 3);

// The fixed-point text of x, right-aligned in `width` characters when decimals <= 0 and
// in width + decimals + 1 otherwise. DecimalPlaces shifts the decimals (3 is neutral),
// values below 1e-8 show as 0, an exact half rounds away from zero, and the configured
// decimal mark replaces ".". A negative decimals counts as 0.
std::string FormatFixed(const NumberSettings& s, int width, int decimals, double x);

// "0" below 1e-5; otherwise three significant digits below 1 and up to four from 1 on, with
// every integer digit of a large number kept ("12345").
std::string FormatSig(const NumberSettings& s, double x);

// Integer digits from SigLayout, the given number of decimals.
std::string FormatDecimals(const NumberSettings& s, int decimals, double x);

// FormatSig for 1e-5 <= |x| < 10000, FormatEngineering outside; below 1e-12 counts as 0.
std::string FormatGeneral(const NumberSettings& s, double x);

// Mantissa with FormatSig, "E" and an exponent that is a multiple of three ("25E3",
// "1.2E-6"); plain FormatSig for decimal exponents from -2 to 3.
std::string FormatEngineering(const NumberSettings& s, double x);

// A stored length in mm as shown: inches with 4 decimals in English units, else FormatSig.
std::string FormatLength(const NumberSettings& s, double mm);

// A stored stress in MPa as shown: psi in English units, with two more characters of
// width and two fewer decimals.
std::string FormatStress(const NumberSettings& s, int width, int decimals, double mpa);
std::string FormatStressSig(const NumberSettings& s, double mpa);

// A number that reads back exactly: a whole number below 1 (within 1e-10) with
// FormatSig, every other value with seven decimals; no leading blanks.
std::string FormatExact(const NumberSettings& s, double x);

std::string IntToStr(int64_t n);
// Zeros after the sign up to `width` characters ("-005").
std::string IntToStrZero(int64_t n, int width);
// Right-aligned in `width` characters (" 7").
std::string IntToStrRight(int64_t n, int width);

// Blanks around the number are ignored; the first "," counts as the decimal point. Anything
// else that does not read as a whole number, and a number out of range, gives 0.
double ParseFloat(std::string_view text);
int64_t ParseInt(std::string_view text);

}  // namespace vrk1
