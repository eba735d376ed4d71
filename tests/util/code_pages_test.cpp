/*
 * Checks the conversions between UTF-8, OEM and ANSI bytes (code pages 850 and 1252). The byte
 * tables must map one to one in both directions, listed characters must keep their byte in each
 * page, and text must survive a round trip. Characters with no counterpart must become question
 * marks.
 */
#include "util/code_pages.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

// Each of the 256 OEM bytes must reach a different ANSI byte and come back through AnsiToOemByte,
// so the table is a permutation.
TEST(CodePages, OemAnsiTableIsABijection) {
  bool seen[256] = {};
  for (int b = 0; b < 256; ++b) {
    const unsigned char ansi = OemToAnsiByte(static_cast<unsigned char>(b));
    EXPECT_FALSE(seen[ansi]) << "two OEM bytes map to " << int(ansi);
    seen[ansi] = true;
    EXPECT_EQ(AnsiToOemByte(ansi), b);
  }
}

TEST(CodePages, SharedCharactersKeepTheirMeaning) {
  struct Case {
    const char* utf8;
    unsigned char oem;
    unsigned char ansi;
  };
  const Case cases[] = {{"ü", 0x81, 0xFC}, {"Ä", 0x8E, 0xC4}, {"ß", 0xE1, 0xDF}, {"µ", 0xE6, 0xB5},
                        {"°", 0xF8, 0xB0}, {"²", 0xFD, 0xB2}, {"ƒ", 0x9F, 0x83}, {"ç", 0x87, 0xE7}};
  for (const Case& c : cases) {
    EXPECT_EQ(Oem(c.utf8), std::string(1, static_cast<char>(c.oem))) << c.utf8;
    EXPECT_EQ(OemToAnsiByte(c.oem), c.ansi) << c.utf8;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), std::string(1, static_cast<char>(c.ansi))) << c.utf8;
  }
}

TEST(CodePages, Utf8RoundTripsThroughBothCodePages) {
  const std::string text = "Zugfestigkeit Rm [N/mm²] für Größe ±5 °C, µm";
  EXPECT_EQ(Cp850ToUtf8(Utf8ToCp850(text)), text);
  EXPECT_EQ(Cp1252ToUtf8(Utf8ToCp1252(text)), text);
  // Going UTF-8 to OEM and then OEM to ANSI must give the same bytes as going from UTF-8 straight
  // to code page 1252.
  EXPECT_EQ(OemToAnsi(Oem(text)), Utf8ToCp1252(text));
}

TEST(CodePages, UnknownCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp850("a€b"), "a?b");
  EXPECT_EQ(Utf8ToCp850(std::string("x\xC3")), "x?");  // cut-off sequence
}

}  // namespace
}  // namespace vrk1
