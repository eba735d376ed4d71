// Numbers and texts of the exchange files.
#include "exchange/exchange_text.h"

#include <gtest/gtest.h>

#include <regex>

namespace vrk1 {
namespace {

TEST(ExchangeTextTest, NumbersAreShortWithAPointAndFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {7850.000000000001, "7850"},  // 7.85 kg/dm³ × 1000
      {7.85e-9, "7.85e-09"},        // 7.85 kg/dm³ in t/mm³
      {210000e6, "210000000000"},   // 210000 N/mm² in Pa
      {0.3, "0.3"},
      {-0.0, "0"},
      {1182.5, "1182.5"},
      {0.06668967812, "0.06668967812"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExchangeNumber(c.value), c.text) << c.value;
}

TEST(ExchangeTextTest, YamlStringsEscapeTheirQuotesAndBackslashes) {
  EXPECT_EQ(YamlQuoted("a \"b\" \\c # d: ä"), "\"a \\\"b\\\" \\\\c # d: ä\"");
}

TEST(ExchangeTextTest, LinesBreakAtBlanksAndNeverInsideAUtf8Character) {
  EXPECT_EQ(WrapUtf8("eins zwei drei", 9), (std::vector<std::string>{"eins zwei", "drei"}));
  EXPECT_EQ(WrapUtf8("", 9), (std::vector<std::string>{""}));
  // "ä" is two bytes; a break without blanks falls before it, not between its bytes.
  const std::vector<std::string> lines = WrapUtf8("abcdefghä", 9);
  EXPECT_EQ(lines, (std::vector<std::string>{"abcdefgh", "ä"}));
  for (const std::string& line : WrapUtf8(std::string(300, 'x') + " 한국어 " + "y", 100)) {
    EXPECT_LE(line.size(), 100u);
  }
}

TEST(ExchangeTextTest, UuidsOfTheSameTextAreTheSameAndOfVersionEight) {
  const std::string a = NameUuid("VRK1 VER-09 42CrMo4");
  EXPECT_EQ(a, NameUuid("VRK1 VER-09 42CrMo4"));
  EXPECT_NE(a, NameUuid("VRK1 VER-10 42CrMo4"));
  EXPECT_TRUE(
      std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-8[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                     "[0-9a-f]{12}")))
      << a;
}

}  // namespace
}  // namespace vrk1
