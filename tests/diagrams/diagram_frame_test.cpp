#include "diagrams/diagram_frame.h"

#include <gtest/gtest.h>

namespace vrk1 {
namespace {

TEST(DiagramFrameTest, StartsOnTheWholeSheet) {
  const DiagramFrame f;
  EXPECT_EQ(f.DiagramX(160), 160);
  EXPECT_EQ(f.DiagramY(120), 120);
}

TEST(DiagramFrameTest, DataToSheetAndTextScale) {
  DiagramFrame f;
  f.SetDiagramSize(95, 95);
  f.SetDiagramOrigin(12, 10);
  f.SetDiagramRange(0, -200, 400, 400);
  EXPECT_DOUBLE_EQ(f.DiagramX(0), 12);
  EXPECT_DOUBLE_EQ(f.DiagramX(400), 107);
  EXPECT_DOUBLE_EQ(f.DiagramY(-200), 10);
  EXPECT_DOUBLE_EQ(f.DiagramY(400), 105);
  EXPECT_DOUBLE_EQ(f.SheetLengthY(6), 0.95);
  EXPECT_DOUBLE_EQ(f.TextScale(), 0.95);
  f.SetDiagramSize(45, 45);
  EXPECT_DOUBLE_EQ(f.TextScale(), 0.45);
}

struct ClipCase {
  const char* name;
  double x1, y1, x2, y2;
  bool drawn;
  double cx1, cy1, cx2, cy2;
};

TEST(DiagramFrameTest, ClippingRules) {
  DiagramFrame f;
  f.SetDiagramRange(0, 0, 100, 100);
  const ClipCase cases[] = {
      {"inside", 10, 10, 90, 90, true, 10, 10, 90, 90},
      {"less than 1 % outside stays", 50, 50, 100.5, -0.9, true, 50, 50, 100.5, -0.9},
      {"far end cut at the right edge", 50, 50, 150, 50, true, 50, 50, 100, 50},
      {"far start cut at the top edge", 50, 200, 50, 50, true, 50, 100, 50, 50},
      {"cut at the bottom edge", 50, 50, 50, -10, true, 50, 50, 50, 0},
      {"both ends outside dropped", -50, 50, 150, 50, false, 0, 0, 0, 0},
      {"both ends far outside dropped", -50, -50, 150, 150, false, 0, 0, 0, 0},
      {"end on the border counts as inside", 100, 50, 200, 50, true, 100, 50, 100, 50},
      {"bottom tried before right at a corner", 50, 50, 150, -50, true, 50, 50, 100, 0},
      {"slightly outside start, far end: dropped", -0.5, 50, 150, 50, false, 0, 0, 0, 0},
  };
  for (const ClipCase& c : cases) {
    const auto s = f.ClipLine(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(s.has_value(), c.drawn) << c.name;
    if (!s) continue;
    EXPECT_NEAR(s->from.x, c.cx1, 1e-9) << c.name;
    EXPECT_NEAR(s->from.y, c.cy1, 1e-9) << c.name;
    EXPECT_NEAR(s->to.x, c.cx2, 1e-9) << c.name;
    EXPECT_NEAR(s->to.y, c.cy2, 1e-9) << c.name;
  }
}

}  // namespace
}  // namespace vrk1
