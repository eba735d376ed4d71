#include "graphics/korvane_logo.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "graphics/display_list.h"
#include "graphics/plot_model.h"
#include "graphics/recording_target.h"

namespace vrk1 {
namespace {

struct Point {
  double x = 0, y = 0;
};

double Turn(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool SegmentsCross(Point a, Point b, Point c, Point d) {
  return Turn(a, b, c) * Turn(a, b, d) < 0 && Turn(c, d, a) * Turn(c, d, b) < 0;
}

// A filled piece must be a proper shape: corners in an order whose edges do not cross
// each other (no bow tie) and that encloses an area.
bool IsProperQuadrilateral(const std::array<double, kMaxRecordNumbers>& n) {
  const Point p[4] = {{n[0], n[1]}, {n[2], n[3]}, {n[4], n[5]}, {n[6], n[7]}};
  double twiceArea = 0;
  for (int i = 0; i < 4; ++i) twiceArea += Turn({}, p[i], p[(i + 1) % 4]);
  return twiceArea != 0 && !SegmentsCross(p[0], p[1], p[2], p[3]) &&
         !SegmentsCross(p[1], p[2], p[3], p[0]);
}

// The logo drawn on a fresh 640 x 480 window.
class KorvaneLogoTest : public ::testing::Test {
 protected:
  KorvaneLogoTest() {
    plot.SetDeviceSize(640, 480);
    DrawKorvaneLogo(plot);
  }

  PlotModel plot;
};

TEST_F(KorvaneLogoTest, RecordsItsWindowThenPiecesInBlueAndMagentaInsideIt) {
  const std::vector<std::string>& lines = plot.List().Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "10;1;1;639;479;-1;-1;38;33");
  EXPECT_EQ(lines[1], "11;0");
  int colour = -1;
  std::map<int, int> piecesByColour;
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::optional<Record> r = ParseRecord(lines[i]);
    ASSERT_TRUE(r) << lines[i];
    if (r->code == RecordCode::kColour) {
      colour = static_cast<int>(r->n[0]);
      EXPECT_TRUE(colour == 9 || colour == 13) << lines[i];
    } else if (r->code == RecordCode::kSolid) {
      EXPECT_NE(colour, -1) << "a piece before any colour: " << lines[i];
      ++piecesByColour[colour];
      for (size_t k = 0; k < 8; k += 2) {
        EXPECT_TRUE(r->n[k] >= -1 && r->n[k] <= 38 && r->n[k + 1] >= -1 && r->n[k + 1] <= 33)
            << lines[i];
      }
      EXPECT_TRUE(IsProperQuadrilateral(r->n)) << lines[i];
    } else {
      ADD_FAILURE() << "not a logo record: " << lines[i];
    }
  }
  EXPECT_EQ(piecesByColour, (std::map<int, int>{{9, 4}, {13, 3}}));
}

TEST_F(KorvaneLogoTest, LeavesThePenAtItsOriginUnrecorded) {
  // Window 1..639 x 1..479 on -1..38 x -1..33: 478/34 pixels per unit both ways, so the
  // origin lies 14 pixels right of the left edge and above the bottom one.
  EXPECT_EQ(plot.PenPosition(), (DevicePoint{15, 465}));
  EXPECT_EQ(ParseRecord(plot.List().Lines().back())->code, RecordCode::kSolid);
}

TEST_F(KorvaneLogoTest, ReplayFillsBlueAndMagentaShapesInsideTheWindow) {
  RecordingTarget screen;
  plot.Paint(&screen, nullptr);
  std::map<std::string, int> polygonsByColour;
  std::string colour;
  for (size_t i = 3; i < screen.calls.size(); ++i) {  // after the set-up of every paint
    const std::string& call = screen.calls[i];
    std::istringstream fields(call);
    std::string kind;
    fields >> kind;
    if (kind == "COLOUR") {
      fields >> colour;
    } else if (kind == "POLYGON") {
      ++polygonsByColour[colour];
      for (int x, y; fields >> x >> y;) {
        EXPECT_TRUE(x >= 1 && x <= 639 && y >= 1 && y <= 479) << call;
      }
    } else if (call != "STYLE 0") {
      ADD_FAILURE() << "not a logo call: " << call;
    }
  }
  EXPECT_EQ(polygonsByColour, (std::map<std::string, int>{{"#0000FF", 4}, {"#FF00FF", 3}}));
  EXPECT_TRUE(plot.WorldValid());
}

}  // namespace
}  // namespace vrk1
