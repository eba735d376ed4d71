#include "util/platform/oem_letters.h"

#include <algorithm>
#include <array>

#include "util/platform/code_page_850.h"

namespace vrk1 {
namespace {

constexpr char32_t kDotlessI = 0x0131;
constexpr char32_t kFHook = 0x0192;
constexpr char32_t kMicro = 0x00B5;
constexpr char32_t kTimes = 0x00D7;
constexpr char32_t kDivide = 0x00F7;

bool IsLetterCodePoint(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  if (c >= 0x00C0 && c <= 0x00FF) return c != kTimes && c != kDivide;
  return c == kMicro || c == kDotlessI || c == kFHook;
}

struct LetterTables {
  std::array<bool, 256> letter{};
  std::array<unsigned char, 256> upper{};
};

// Built from the code page's Unicode table, so the classes cannot drift from it.
LetterTables BuildTables() {
  LetterTables t;
  std::array<int, 0x100> byteOfLatin1;  // code points below 0x100 -> byte, -1 when absent
  byteOfLatin1.fill(-1);
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp850ToUnicode(static_cast<unsigned char>(b));
    if (c < 0x100) byteOfLatin1[c] = b;
  }
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp850ToUnicode(static_cast<unsigned char>(b));
    t.letter[b] = IsLetterCodePoint(c);
    t.upper[b] = static_cast<unsigned char>(b);
    const bool lowerAscii = c >= U'a' && c <= U'z';
    const bool lowerLatin1 = c >= 0x00E0 && c <= 0x00FE && c != kDivide;
    if ((lowerAscii || lowerLatin1) && byteOfLatin1[c - 0x20] >= 0) {
      t.upper[b] = static_cast<unsigned char>(byteOfLatin1[c - 0x20]);
    }
  }
  return t;
}

const LetterTables& Tables() {
  static const LetterTables tables = BuildTables();
  return tables;
}

}  // namespace

bool IsOemLetter(unsigned char byte) {
  return Tables().letter[byte];
}

bool IsOemDigit(unsigned char byte) {
  return byte >= '0' && byte <= '9';
}

unsigned char OemUpperByte(unsigned char byte) {
  return Tables().upper[byte];
}

std::string OemUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(OemUpperByte(static_cast<unsigned char>(c)));
  return out;
}

bool SameOemIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return OemUpperByte(static_cast<unsigned char>(x)) ==
                  OemUpperByte(static_cast<unsigned char>(y));
         });
}

}  // namespace vrk1
