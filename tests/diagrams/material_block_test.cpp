#include "diagrams/material_block.h"

#include <gtest/gtest.h>

#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/number_settings.h"

namespace vrk1 {
namespace {

std::vector<std::string> Render(const std::vector<BlockLine>& lines) {
  std::vector<std::string> out;
  for (const BlockLine& l : lines) {
    switch (l.kind) {
      case BlockLine::Kind::Pen:
        out.push_back("pen " + std::to_string(l.pen));
        break;
      case BlockLine::Kind::Text:
        out.push_back(l.text);
        break;
      case BlockLine::Kind::Value:
        out.push_back(l.text + " := " + std::to_string(static_cast<int>(l.value + 0.5)));
        break;
    }
  }
  return out;
}

CurrentMaterial Steel() {
  CurrentMaterial m;
  m.group.groupName = "Baustahl";
  m.base = {"12345", "S355J2", "1.0577", 1, 510, 355, 210000, 22, 50, 0.3, 7.85, "warmgewalzt", ""};
  m.fatigue = {"12345", 430, 210, 230, 255, 150, 355, 390, 210, ""};
  return m;
}

TEST(MaterialBlockTest, LinesInOrderWithPens) {
  CurrentMaterial m = Steel();
  m.thickness = 100;  // strengths are size-reduced (× 0.8)
  // FormatFixed(2, 2, …) puts one blank in front of "0.30".
  NumberSettings numbers;
  const auto lines = Render(MaterialBlockLines(m, "Welle 3", numbers));
  const std::vector<std::string> expected = {"pen 19",
                                             "Welle 3",
                                             "S355J2",
                                             "Vrk-Nr.: 1.0577",
                                             "Ident-Nr.: 12345",
                                             "Baustahl",
                                             "E := 210000",
                                             Oem("µ = ") + " 0.30",
                                             "rho =  7.85 kg/dm3",
                                             "Rm := 408",
                                             "Re := 284",
                                             "sig.W := 184",
                                             "sig.Sch := 284",
                                             "pen 21",
                                             "sig.bF := 344",
                                             "sig.bW := 204",
                                             "sig.bSch := 312",
                                             "pen 18",
                                             "tau tF := 168",
                                             "tau W := 120",
                                             "tau sch := 168",
                                             "pen 19",
                                             "A5 = 22.0 %",
                                             "Z = 50.0 %",
                                             "warmgewalzt"};
  EXPECT_EQ(lines, expected);
}

TEST(MaterialBlockTest, LongTextLineAndZeroValuesAreLeftOut) {
  CurrentMaterial m;
  m.base.rm = 500;
  NumberSettings numbers;
  const auto lines = Render(MaterialBlockLines(m, std::string(25, 'x'), numbers));
  EXPECT_EQ(lines, (std::vector<std::string>{"pen 19", "", "Vrk-Nr.: ", "Ident-Nr.: ", "",
                                             "Rm := 500", "pen 21", "pen 18", "pen 19"}));
}

TEST(MaterialBlockTest, DesignationsWithTheirStandards) {
  CurrentMaterial m;
  m.hasComp = true;
  for (int i = 0; i < kDesignationCount; ++i) m.comp.designation[i] = "D" + std::to_string(i + 1);
  m.comp.designation[1] = "   ";
  NumberSettings numbers;
  const auto lines = Render(MaterialBlockLines(m, "", numbers));
  const std::vector<std::string> designations(lines.begin() + 6, lines.begin() + 20);
  EXPECT_EQ(designations,
            (std::vector<std::string>{"D1", "D3", "DIN: D4", "NBN: D5", "AFNOR: D6", "B.S.: D7",
                                      "UNI: D8", "JIS: D9", "SS D10", "GOST: D11", "UNE: D12",
                                      "AISI/SAE/ASTM: D13", "D14", "D15"}));
  m.hasComp = false;
  EXPECT_EQ(Render(MaterialBlockLines(m, "", numbers)).size(), 9u);
}

TEST(MaterialBlockTest, ElementLinesOnlyWithAValue) {
  CurrentMaterial m;
  m.hasChem = true;
  m.chem.minPct[0] = 0.17;
  m.chem.maxPct[0] = 0.22;
  m.chem.maxPct[2] = 1.6;  // Mn
  NumberSettings numbers;
  const auto lines = Render(MaterialBlockLines(m, "", numbers));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[9], "C = 0.170 .. 0.220%");
  EXPECT_EQ(lines[10], "Mn = 0.000 .. 1.600%");
}

// The column ends above the x axis label (last baseline at y 7 or higher) and before the
// sheet's right edge (x 159): the usual setting while it fits, a tighter line step for
// long columns, smaller text only below 1.45 text heights per line (the underscores and
// descenders of a line stay clear of the next), narrower characters for a wide line.
TEST(MaterialBlockTest, ColumnFitsBetweenItsTopTheFootAndTheRightEdge) {
  struct Case {
    int lines;
    size_t widest;
    double height, width, step;
  } cases[] = {
      {10, 20, 2.0, 1.4, 3.36},  // fits as set
      {33, 20, 2.0, 1.4, 3.36},  // 32 steps of 3.36 = 107.5 still fit in 108
      {41, 20, 2.7 / 1.45, 1.4 * 2.7 / 1.45 / 2.0, 2.7},  // C45E's column: 40 steps in 108
      {61, 20, 1.8 / 1.45, 1.4 * 1.8 / 1.45 / 2.0, 1.8},  // smaller text
      {10, 35, 2.0, 44.0 / 35, 3.36},                     // a 35 character line ends at x 159
  };
  for (const Case& c : cases) {
    std::vector<BlockLine> lines = {{BlockLine::Kind::Pen, 19, {}, 0}};
    for (int i = 0; i < c.lines; ++i) {
      lines.push_back({BlockLine::Kind::Text, 0, std::string(i == 0 ? c.widest : 5, 'x'), 0});
    }
    lines.push_back({BlockLine::Kind::Text, 0, "", 0});  // an empty line takes no step
    const BlockSetting fit = FitBlock(
        lines, [](const BlockLine& line) { return line.text.size(); }, 1.0);
    EXPECT_NEAR(fit.height, c.height, 1e-9) << c.lines << " " << c.widest;
    EXPECT_NEAR(fit.width, c.width, 1e-9) << c.lines << " " << c.widest;
    EXPECT_NEAR(fit.height * 1.6 * fit.lineSpacing, c.step, 1e-9) << c.lines << " " << c.widest;
    EXPECT_GE(kBlockY - (c.lines - 1) * c.step, kBlockFoot - 1e-9);
  }
}

}  // namespace
}  // namespace vrk1
