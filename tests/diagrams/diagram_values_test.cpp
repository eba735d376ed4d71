/*
 * Checks the CSV export of diagram values: DiagramValuesCsv takes a diagram kind, a material, an
 * operating point and settings, and returns an optional text with a header row and rows for curve
 * points, the operating point and safety factors. The tests fix the exact quoting, separator and
 * number format for both spreadsheet styles. They also check the row count of the combined Haigh
 * diagram and that kinds without fatigue curves give no text.
 */
#include "diagrams/diagram_values.h"

#include <gtest/gtest.h>

#include "diagrams/smith_example_material.h"
#include "material/current_material.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// SpreadsheetDecimal 1 selects comma-separated fields with point decimals, as the first test's
// expected text shows; the default uses semicolons and comma decimals.
Settings English() {
  Settings s;
  s.numbers.SpreadsheetDecimal = 1;
  return s;
}

TEST(DiagramValuesTest, HaighCornersOperatingPointAndSafetyFactors) {
  const CurrentMaterial m = testing::SmithExampleMaterial();
  const auto csv =
      DiagramValuesCsv(DiagramKind::HaighTension, m, {100, 50, kLoadTension}, English());
  ASSERT_TRUE(csv);
  // The expected factors agree with the corners: at mean 100 the line from (0,200) to (300,100)
  // allows amplitude 166.67, and 166.67 / 50 = 3.333; along the ray y = x/2 it is met at mean 240,
  // and 240 / 100 = 2.4; and 400 / (100 + 50) = 2.667.
  EXPECT_EQ(*csv,
            "\"Diagramm\",\"Lastfall\",\"Punkt\",\"x [MPa]\",\"y [MPa]\",\"Wert\"\r\n"
            "\"Haigh\",\"Zug/Druck\",\"Wechselfestigkeit\",0,200,\r\n"
            "\"Haigh\",\"Zug/Druck\",\"Ecke 1\",300,100,\r\n"
            "\"Haigh\",\"Zug/Druck\",\"Fließgrenze\",400,0,\r\n"
            "\"Haigh\",\"Zug/Druck\",\"Betriebspunkt\",100,50,\r\n"
            "\"Haigh\",\"Zug/Druck\",\"S_D F1\",,,3.333333333\r\n"
            "\"Haigh\",\"Zug/Druck\",\"S_D F2\",,,2.4\r\n"
            "\"Haigh\",\"Zug/Druck\",\"S_F\",,,2.666666667\r\n");
}

TEST(DiagramValuesTest, SmithCornersInGermanSpreadsheetNumbers) {
  const CurrentMaterial m = testing::SmithExampleMaterial();
  Settings german;  // "German x,xx" is the default
  const auto csv = DiagramValuesCsv(DiagramKind::SmithTension, m, {}, german);
  ASSERT_TRUE(csv);
  const std::vector<std::string> lines = SplitLines(*csv);
  // A header plus six point rows; an empty operating point adds no operating or safety factor
  // rows.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "\"Diagramm\";\"Lastfall\";\"Punkt\";\"x [MPa]\";\"y [MPa]\";\"Wert\"");
  EXPECT_EQ(lines[1], "\"Smith\";\"Zug/Druck\";\"Wechselfestigkeit unten\";0;-200;");
  EXPECT_EQ(lines[2], "\"Smith\";\"Zug/Druck\";\"Ecke unten\";300;200;");
  EXPECT_EQ(lines[6], "\"Smith\";\"Zug/Druck\";\"Schwellfestigkeit\";150;300;");
}

TEST(DiagramValuesTest, CombinedDiagramsHoldEveryLoadCaseOtherKindsNone) {
  CurrentMaterial m = testing::SmithExampleMaterial();
  const auto all = DiagramValuesCsv(DiagramKind::HaighAll, m, {}, English());
  ASSERT_TRUE(all);
  // One header, then three corner rows for each of the three load cases, with no operating point
  // rows.
  EXPECT_EQ(SplitLines(*all).size(), 1u + 3 * 3);
  m.fatigue.tauSch = 0;  // torsion has no curve, so no rows
  EXPECT_EQ(SplitLines(*DiagramValuesCsv(DiagramKind::HaighAll, m, {}, English())).size(),
            1u + 2 * 3);
  EXPECT_FALSE(DiagramValuesCsv(DiagramKind::StressStrain, m, {}, English()));
  EXPECT_FALSE(DiagramValuesCsv(DiagramKind::RmOfD, m, {}, English()));
}

}  // namespace
}  // namespace vrk1
