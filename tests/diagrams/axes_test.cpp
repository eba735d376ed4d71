#include "diagrams/axes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "util/number_settings.h"

namespace vrk1 {
namespace {

using Lines = std::vector<std::string>;

DiagramFrame SingleFrame(const AxisRanges& r) {
  DiagramFrame f;
  f.SetDiagramSize(95, 95);
  f.SetDiagramOrigin(12, 10);
  f.SetDiagramRange(r.x.axisLo, r.y.axisLo, r.x.axisHi, r.y.axisHi);
  return f;
}

bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int CountPrefix(const Lines& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST(AxesTest, RangesAreNiceRangesOfSixSteps) {
  const AxisRanges r = ComputeAxisRanges(0, -200, 400, 400);
  const AxisRange x = NiceAxisRange(0, 400, 6), y = NiceAxisRange(-200, 400, 6);
  EXPECT_EQ(r.x.axisLo, x.axisLo);
  EXPECT_EQ(r.x.axisHi, x.axisHi);
  EXPECT_EQ(r.x.step, x.step);
  EXPECT_EQ(r.y.axisLo, y.axisLo);
  EXPECT_EQ(r.y.axisHi, y.axisHi);
  EXPECT_EQ(r.y.step, y.step);
  EXPECT_EQ(TickValues(r.x).front(), 0);
  EXPECT_EQ(TickValues(r.x).back(), 400);
}

TEST(AxesTest, TitleIsCentredButNeverLeftOfTheAxisNorOnItsArrow) {
  DiagramFrame f;
  f.SetDiagramSize(95, 95);
  f.SetDiagramOrigin(12, 10);
  DiagramPlot shortTitle, longTitle, indentedTitle;
  AddAxisTitle(shortTitle, f, "abcd");
  AddAxisTitle(longTitle, f, std::string(40, 'x'));
  AddAxisTitle(indentedTitle, f, "    " + std::string(40, 'x'));
  EXPECT_EQ(Describe(shortTitle),
            (Lines{"PEN 4", "TEXTSTYLE 2 0 3.5 2.5", "SHEETTEXT 52.5 107.5 abcd"}));
  // Two title widths (2.5 at text scale 0.95) between the y axis' arrow and the text.
  EXPECT_EQ(Describe(longTitle).back(), "SHEETTEXT 16.75 107.5 " + std::string(40, 'x'));
  // Leading blanks keep it clear already.
  EXPECT_EQ(Describe(indentedTitle).back(), "SHEETTEXT 12 107.5     " + std::string(40, 'x'));
}

TEST(AxesTest, AxesTicksLabelsAndGrid) {
  const AxisRanges r{{0, 400, 50}, {-200, 400, 100}};
  const DiagramFrame f = SingleFrame(r);
  DiagramPlot plot;
  NumberSettings numbers;
  AddAxes(plot, f, {"Sig.m [MPa]", "Sig.D [MPa]", "t"}, r, numbers);
  const Lines l = Describe(plot);
  EXPECT_EQ(l[0], "PEN 17");
  EXPECT_EQ(l[1], "RAWLINE 0 0 420 0");
  EXPECT_EQ(l[2], "ARROW 1 111.75 41.6667 3.8");
  EXPECT_TRUE(Has(l, "RAWLINE 50 -200 50 -206"));
  EXPECT_TRUE(Has(l, "TEXT 38 -242 50"));
  EXPECT_TRUE(Has(l, "TEXT 424 -242 Sig.m [MPa]"));
  EXPECT_TRUE(Has(l, "RAWLINE 0 -200 0 430"));
  EXPECT_TRUE(Has(l, "ARROW 2 12 109.75 3.8"));
  EXPECT_TRUE(Has(l, "RAWLINE 0 300 -4 300"));
  EXPECT_TRUE(Has(l, "TEXT -40 294 300"));
  EXPECT_TRUE(Has(l, "TEXT -40 442 Sig.D [MPa]"));
  // Nine x ticks and grid lines, seven y ticks and grid lines.
  EXPECT_EQ(CountPrefix(l, "RAWLINE"), 2 + 9 + 7 + 9 + 7);
  const auto grid = std::find(l.begin(), l.end(), "STYLE 1");
  ASSERT_NE(grid, l.end());
  EXPECT_EQ(*(grid - 1), "PEN 17");
  EXPECT_EQ(*(grid + 1), "RAWLINE 0 -200 0 400");
  EXPECT_EQ(l.back(), "RAWLINE 0 400 400 400");
}

TEST(AxesTest, RangeAboveZeroHasNoXAxisLineButTicksAlongItsBottom) {
  const AxisRanges r = ComputeAxisRanges(0, 100, 300, 500);
  DiagramPlot plot;
  NumberSettings numbers;
  AddAxes(plot, SingleFrame(r), {"x", "y", "t"}, r, numbers);
  const Lines l = Describe(plot);
  EXPECT_EQ(CountPrefix(l, "ARROW 1"), 0);
  EXPECT_EQ(CountPrefix(l, "ARROW 2"), 1);
  EXPECT_FALSE(Has(l, "RAWLINE 0 0 315 0"));
  EXPECT_TRUE(Has(l, "RAWLINE 50 100 50 96"));
}

TEST(AxesTest, EnteredLimitsGiveTicksAndGridOfTheirNiceRange) {
  const AxisRanges r = ComputeAxisRanges(50, 0, 400, 500);
  EXPECT_EQ(r.x.axisLo, 50);
  EXPECT_EQ(r.x.axisHi, 400);
  DiagramPlot plot;
  NumberSettings numbers;
  AddAxes(plot, SingleFrame(r), {"x", "y", "t"}, r, numbers);
  for (const DiagramOp& op : plot.Ops()) {
    if (op.kind != DiagramOp::Kind::RawLine || op.a != op.c) continue;  // vertical lines
    if (op.b == 0 && op.d > 500) continue;                              // the y axis
    EXPECT_GE(op.a, 50);
    EXPECT_LE(op.a, 400);
  }
  EXPECT_FALSE(Has(Describe(plot), "RAWLINE 0 0 0 525"));  // 0 lies outside 50 … 400
}

TEST(AxesTest, LargeValuesAreLabelledInEngineeringForm) {
  const AxisRanges r = ComputeAxisRanges(0, 0, 60000, 60000);
  DiagramPlot plot;
  NumberSettings numbers;
  AddAxes(plot, SingleFrame(r), {"x", "y", "t"}, r, numbers);
  bool found = false;
  for (const DiagramOp& op : plot.Ops()) found = found || op.text == "20E3";
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace vrk1
