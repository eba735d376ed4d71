// Texts as the formats the program writes can hold them: control characters shown, and
// cells of a text sheet that no spreadsheet takes for a formula.
#include "util/visible_text.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

// A material named "=1+2", a number "=2*3" and a text line "=HYPERLINK(...)" became live
// formulas in Calc; "+", "-" and "@" start formulas in Excel. Numbers stay numbers.
TEST(SheetCell, ATextThatWouldStartAFormulaIsLedByAnApostrophe) {
  const struct {
    const char* text;
    const char* cell;
  } kCases[] = {
      {"=1+2", "'=1+2"},
      {"=HYPERLINK(\"http://x\";\"Klick\")", "'=HYPERLINK(\"http://x\";\"Klick\")"},
      {"+49 30 1234", "'+49 30 1234"},
      {"-x", "'-x"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"  =2*3", "'  =2*3"},
      {"-5", "-5"},
      {"+7", "+7"},
      {"-1,5", "-1,5"},
      {"2.5E-3", "2.5E-3"},
      {"-2.5e+10", "-2.5e+10"},
      {"-", "-"},
      {"S355J2", "S355J2"},
      {"", ""},
      {"a\tb", "a?b"},
      {"=a\tb", "'=a?b"},
  };
  for (const auto& c : kCases) EXPECT_EQ(SheetCell(c.text), c.cell) << c.text;
}

TEST(SheetCell, ALineKeepsItsTabsBetweenCellsEachOneChecked) {
  EXPECT_EQ(SheetLine("Titel\t=1+2\t-5\t@x"), "Titel\t'=1+2\t-5\t'@x");
  EXPECT_EQ(SheetLine("\t"), "\t");
  EXPECT_EQ(SheetLine("ohne"), "ohne");
}

}  // namespace
}  // namespace vrk1
