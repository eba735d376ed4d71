#include "util/strings.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

TEST(Strings, CaseChangesOnlyAsciiLetters) {
  EXPECT_EQ(Upper(Oem("abz AZ 09 äöü")), Oem("ABZ AZ 09 äöü"));
  EXPECT_EQ(Lower(Oem("ABZ az 09 ÄÖÜ [@")), Oem("abz az 09 ÄÖÜ [@"));
}

TEST(Strings, BlanksAndPadding) {
  EXPECT_EQ(RemoveBlanks(" a b  c "), "abc");
  const std::pair<std::string, std::string> trims[] = {
      {"  ab c  ", "ab c"},
      {"", ""},
      {"     ", ""},
      {"x", "x"},
      {std::string(300, ' ') + "x", "x"},  // leading blanks beyond 255 are removed too
  };
  for (const auto& [text, trimmed] : trims) EXPECT_EQ(Trim(text), trimmed) << text;
  const struct {
    std::string_view text, both, left, right;
  } kViews[] = {
      {"  ab c  ", "ab c", "ab c  ", "  ab c"},
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"x", "x", "x", "x"},
      {"\tx ", "\tx", "\tx ", "\tx"},  // only blanks are trimmed, as the fields hold them
  };
  for (const auto& c : kViews) {
    EXPECT_EQ(TrimView(c.text), c.both) << c.text;
    EXPECT_EQ(TrimLeftView(c.text), c.left) << c.text;
    EXPECT_EQ(TrimRightView(c.text), c.right) << c.text;
  }

  EXPECT_EQ(PadRight("abc", 5), "abc  ");
  EXPECT_EQ(PadRight("abcdef", 3), "abc");
  EXPECT_EQ(PadRight("abc", -1), "");
  EXPECT_EQ(PadLeft("  12 ", 4), "  12");  // trimmed first
  EXPECT_EQ(PadLeft("abcdef", 3), "abc");  // cut keeps the start
  EXPECT_EQ(PadLeft("7", 0), "");
}

TEST(Strings, PiecesAndPositions) {
  EXPECT_EQ(LeftStr("abcdef", 2), "ab");
  EXPECT_EQ(LeftStr("ab", 5), "ab");
  EXPECT_EQ(LeftStr("ab", -1), "");
  EXPECT_EQ(RightStr("abcdef", 2), "ef");
  EXPECT_EQ(RightStr("ab", 5), "ab");
  EXPECT_EQ(RightStr("ab", 0), "");
  EXPECT_EQ(LastPos("/", "a/b/c"), 4);
  EXPECT_EQ(LastPos("ab", "abab"), 3);
  EXPECT_EQ(LastPos("x", "abc"), 0);
  EXPECT_EQ(LastPos("", "abc"), 0);
}

TEST(Strings, DecimalMarks) {
  EXPECT_EQ(DotToComma("1.5;2.5"), "1,5;2,5");
  EXPECT_EQ(CommaToDot("1,5;2,5"), "1.5;2.5");
  NumberSettings s;
  EXPECT_EQ(SpreadsheetNumber(s, "3.25"), "3,25");  // German by default
  s.SpreadsheetDecimal = 1;
  EXPECT_EQ(SpreadsheetNumber(s, "3,25"), "3.25");
}

std::vector<std::string> Lines(const WrappedLines& wrapped) {
  return {wrapped.lines.begin(), wrapped.lines.begin() + wrapped.count};
}

TEST(Strings, WrapTextCutsAfterTheLastBreak) {
  const WrappedLines w = WrapText("the quick brown fox", 10, ' ');
  EXPECT_EQ(Lines(w), (std::vector<std::string>{"the quick ", "brown fox"}));
  EXPECT_EQ(w.longest, 10);
  EXPECT_FALSE(w.truncated);

  // No break character within the width: cut at the width.
  EXPECT_EQ(Lines(WrapText("abcdefghij", 4, ' ')),
            (std::vector<std::string>{"abcd", "efgh", "ij"}));
  EXPECT_EQ(Lines(WrapText("a;bc;def", 4, ';')), (std::vector<std::string>{"a;", "bc;", "def"}));
  // A break exactly at the width stays on the line.
  EXPECT_EQ(Lines(WrapText("abc def", 4, ' ')), (std::vector<std::string>{"abc ", "def"}));
  const WrappedLines empty = WrapText("", 10, ' ');
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.longest, 0);
}

TEST(Strings, WrapTextIsBounded) {
  // Wider than a line of the table: held at 64 characters.
  const WrappedLines wide = WrapText(std::string(100, 'x'), 200, ' ');
  EXPECT_EQ(wide.count, 2);
  EXPECT_EQ(wide.longest, WrappedLines::kLineLength);
  // Width 0 would never end: it counts as 1.
  EXPECT_EQ(WrapText("abc", 0, ' ').count, 3);
  // More lines than the table holds: the first ones are kept and the rest is flagged.
  const WrappedLines many = WrapText(std::string(WrappedLines::kMaxLines * 10 + 5, 'y'), 10, ' ');
  EXPECT_EQ(many.count, WrappedLines::kMaxLines);
  EXPECT_TRUE(many.truncated);
  const WrappedLines full = WrapText(std::string(WrappedLines::kMaxLines * 10, 'y'), 10, ' ');
  EXPECT_EQ(full.count, WrappedLines::kMaxLines);
  EXPECT_FALSE(full.truncated);
}

TEST(Strings, HasSwitchIgnoresCase) {
  const std::vector<std::string> args = {"demo.vrk", "/nogui", "/cad1:4"};
  EXPECT_TRUE(HasSwitch(args, "/NOGUI"));
  EXPECT_TRUE(HasSwitch(args, "/CAD1:4"));
  EXPECT_FALSE(HasSwitch(args, "/I"));
  EXPECT_FALSE(HasSwitch(args, "/NOG"));  // whole parameters only
  EXPECT_FALSE(HasSwitch({}, "/I"));
}

}  // namespace
}  // namespace vrk1
