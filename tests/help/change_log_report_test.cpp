/*
 * Checks the text report built from a change log. The report has header lines, then a column line,
 * then for each entry a line with its index, date, editor and title, its description lines and a
 * rule. Report lines hold either code-page text or a rule kind, and Rendered turns them into
 * strings that can be compared.
 */
#include "help/change_log_report.h"

#include <gtest/gtest.h>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

using Kind = ChangeReportLine::Kind;

// Three entries dated the first to the third of December with the same editor, plus a name on the
// first approval row, which the report prints as the creator.
ChangeLog ThreeChanges() {
  ChangeLog log;
  log.Reset("01.12.2026");
  log.Drawing().approvals[0].name = "Meier";
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(log.AddEntry("0" + std::to_string(i) + ".12.2026"));
    log.Entry(i).text = "Change " + std::to_string(i);
    log.Entry(i).editor = "MK";
    log.Entry(i).description = "Desc " + std::to_string(i);
  }
  return log;
}

// The text lines of the report, with "=" and "-" standing for the rules.
std::vector<std::string> Rendered(const std::vector<ChangeReportLine>& lines) {
  std::vector<std::string> out;
  for (const ChangeReportLine& line : lines) {
    // Rules become single characters, and text lines are converted from code page 850 to UTF-8 so
    // that the expected strings can be written with umlauts.
    out.push_back(line.kind == Kind::DoubleRule   ? "="
                  : line.kind == Kind::SingleRule ? "-"
                                                  : Cp850ToUtf8(line.text));
  }
  return out;
}

TEST(ChangeLogReportTest, EntriesUnderTheColumnLineWithLetterIndexes) {
  const std::vector<std::string> expected = {
      "",
      "Erstellungsdatum: 01.12.2026     Erstellt von: Meier",
      "",
      "  Index      Datum        Bearb.   Änderung            ",
      "=",
      "  a          01.12.2026   MK       Change 1            ",
      " Desc 1",
      "-",
      "  b          02.12.2026   MK       Change 2            ",
      " Desc 2",
      "-",
      "  c          03.12.2026   MK       Change 3            ",
      " Desc 3",
      "-",
  };
  // Style 0 gives letter indexes; each entry line is padded to fixed columns and is followed by
  // its description, indented by one space, and a single rule.
  EXPECT_EQ(Rendered(ChangeReportBody(ThreeChanges(), 0)), expected);
}

TEST(ChangeLogReportTest, IndexStyles) {
  // Style 1 numbers the entries, and every other style shown uses letters, with entry 25 as "y".
  const struct {
    int style;
    std::vector<std::string> indexes;
  } cases[] = {{1, {"1", "2", "3", "25"}},
               {0, {"a", "b", "c", "y"}},
               {2, {"a", "b", "c", "y"}},
               {3, {"a", "b", "c", "y"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeIndex(1, c.style), c.indexes[0]) << c.style;
    EXPECT_EQ(ChangeIndex(2, c.style), c.indexes[1]) << c.style;
    EXPECT_EQ(ChangeIndex(3, c.style), c.indexes[2]) << c.style;
    EXPECT_EQ(ChangeIndex(25, c.style), c.indexes[3]) << c.style;
  }
  // Element 8 is the second entry's line; with style 1 its index column reads 2.
  EXPECT_EQ(Rendered(ChangeReportBody(ThreeChanges(), 1))[8].substr(0, 8), "  2     ");
}

TEST(ChangeLogReportTest, ReplacementLinesOnlyWhenFilledAndDescriptionsKeepTheirLines) {
  ChangeLog log;
  log.Reset("01.12.2026");
  log.Drawing().replaces = "Z-99";
  ASSERT_TRUE(log.AddEntry("01.12.2026"));
  // A CRLF in the description splits it into two report lines.
  log.Entry(1).description = "eins\r\nzwei";
  // Eleven lines: blank, creation line, blank, replacement line, blank, column line, double rule,
  // entry, two description lines and the closing rule.
  const auto lines = Rendered(ChangeReportBody(log, 1));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3], "Ersatz für: Z-99           ");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5].substr(2, 5), "Index");
  EXPECT_EQ(lines[8], " eins");
  EXPECT_EQ(lines[9], " zwei");
  EXPECT_EQ(lines[10], "-");

  log.Drawing().replaces = "";
  log.Drawing().replacedBy = "Z-101";
  const auto other = Rendered(ChangeReportBody(log, 1));
  // With only the replaced-by field filled, its line takes the place of the replaces line.
  EXPECT_EQ(other[3], "Ersetzt durch: Z-101          ");
}

}  // namespace
}  // namespace vrk1
