#include "util/text_conversion.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

TEST(TextConversion, FoldToAsciiSpellsOutSpecialCharacters) {
  struct Case {
    const char* oemUtf8;
    const char* folded;
  };
  const Case cases[] = {
      {"Größe", "Groesse"}, {"±0,5 °", "+/-0,5 deg"}, {"N/mm²", "N/mm2"}, {"Übermaß", "Uebermass"},
      {"µm", "um"},         {"Ä─═", "Ae--"},          {"ç", "\x87"}};
  for (const Case& c : cases) EXPECT_EQ(FoldToAscii(Oem(c.oemUtf8)), c.folded) << c.oemUtf8;
}

TEST(TextConversion, SpelledOutDisplayKeepsLettersAndBar) {
  NumberSettings spelled;
  spelled.SpecialChars = 1;
  // ç has no transcription and stays the letter ç; "|" stays "|"; box lines become ASCII.
  EXPECT_EQ(OemToDisplay(spelled, Oem("ç|┌─┐│é")), Utf8ToCp1252("ç|+-+|e"));
  EXPECT_EQ(OemToDisplay(spelled, Oem("Öl")), "Oel");
  // Letters and signs of code page 850 on bytes that are box lines in code page 437.
  const std::string letters = Oem("ÁÂãÃÐÎËÍ©¥");
  EXPECT_EQ(OemToDisplay(spelled, letters), OemToAnsi(letters));
  EXPECT_EQ(OemToDisplay(spelled, Oem("╔═╗║╚╝├┼┤└┘")), "+-+|++|||++");
}

TEST(TextConversion, StandardDisplayIsTheLosslessTable) {
  NumberSettings standard;
  const std::string oem = Oem("Größe ²µ° ┼");
  EXPECT_EQ(OemToDisplay(standard, oem), OemToAnsi(oem));
  EXPECT_EQ(DisplayToOem(OemToDisplay(standard, oem)), oem);
}

TEST(TextConversion, LongTextsAreConvertedWhole) {
  NumberSettings standard;
  const std::string oem(300, static_cast<char>(0x81));
  EXPECT_EQ(OemToDisplay(standard, oem), std::string(300, static_cast<char>(0xFC)));
  EXPECT_EQ(DisplayToOem(std::string(300, 'a')), std::string(300, 'a'));
}

TEST(TextConversion, CadTextFollowsTheTextType) {
  NumberSettings s;
  const std::string oem = Oem("Ø 10 °");
  const std::pair<int, std::string> cases[] = {
      {1, oem}, {2, OemToAnsi(oem)}, {3, FoldToAscii(oem)}, {7, oem}};
  for (const auto& [type, expected] : cases) {
    s.CadTextType = type;
    EXPECT_EQ(CadText(s, oem), expected) << type;
  }
}

}  // namespace
}  // namespace vrk1
