#include "util/platform/oem_letters.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

struct ByteCase {
  unsigned char byte;
  bool letter;
  unsigned char upper;
};

// Code page 850 bytes: 0x84 ä, 0x8E Ä, 0x81 ü, 0x9A Ü, 0x94 ö, 0x99 Ö, 0xA4 ñ, 0xA5 Ñ,
// 0x87 ç, 0x80 Ç, 0xE1 ß, 0xE6 µ, 0x98 ÿ, 0xD5 ı, 0x9F ƒ, 0x9E ×, 0xF6 ÷, 0xB0 ░, 0xF8 °.
constexpr ByteCase kBytes[] = {
    {'a', true, 'A'},    {'Z', true, 'Z'},    {'0', false, '0'},   {'_', false, '_'},
    {0x84, true, 0x8E},  {0x8E, true, 0x8E},  {0x81, true, 0x9A},  {0x94, true, 0x99},
    {0xA4, true, 0xA5},  {0x87, true, 0x80},  {0xE1, true, 0xE1},  {0xE6, true, 0xE6},
    {0x98, true, 0x98},  {0xD5, true, 0xD5},  {0x9F, true, 0x9F},  {0x9E, false, 0x9E},
    {0xF6, false, 0xF6}, {0xB0, false, 0xB0}, {0xF8, false, 0xF8},
};

// The classes must not follow the C library's locale: Qt sets it from the environment.
TEST(OemLetters, ClassesAndCaseAreTheSameUnderEveryLocale) {
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : {"C.UTF-8", "C"}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    for (const ByteCase& c : kBytes) {
      EXPECT_EQ(IsOemLetter(c.byte), c.letter) << std::hex << int{c.byte} << " " << locale;
      EXPECT_EQ(OemUpperByte(c.byte), c.upper) << std::hex << int{c.byte} << " " << locale;
    }
  }
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(OemLetters, EveryUpperPartnerIsTheSameLetterInUpperCase) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const unsigned char upper = OemUpperByte(byte);
    EXPECT_EQ(IsOemLetter(upper), IsOemLetter(byte)) << b;
    if (upper != byte) {
      EXPECT_EQ(Cp850ToUnicode(upper) + 0x20, Cp850ToUnicode(byte)) << b;
    }
  }
}

TEST(OemLetters, TextsCompareWithoutRegardToCase) {
  EXPECT_EQ(OemUpper(Oem("Größe äußerst 1a")), Oem("GRÖßE ÄUßERST 1A"));
  EXPECT_TRUE(SameOemIgnoringCase(Oem("änderung"), Oem("ÄNDERUNG")));
  EXPECT_FALSE(SameOemIgnoringCase(Oem("ANDERUNG"), Oem("ÄNDERUNG")));
  EXPECT_FALSE(SameOemIgnoringCase("AB", "ABC"));
}

}  // namespace
}  // namespace vrk1
