#include <gtest/gtest.h>

#include <cstdio>

#include "graphics/plot_model.h"
#include "graphics/recording_target.h"

namespace vrk1 {
namespace {

// A 640 x 480 window showing the world 0..160 x 0..120 at 4 pixels per unit.
class PlotReplayTest : public ::testing::Test {
 protected:
  PlotReplayTest() {
    plot.SetDeviceSize(640, 480);
    plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  }

  // The calls after the three that set up every paint.
  std::vector<std::string> Drawn(const RecordingTarget& target) {
    return {target.calls.begin() + 3, target.calls.end()};
  }

  std::vector<std::string> PaintScreen() {
    RecordingTarget screen;
    plot.Paint(&screen, nullptr);
    return Drawn(screen);
  }

  PlotModel plot;
};

TEST_F(PlotReplayTest, EveryPaintStartsFromTheSameState) {
  RecordingTarget screen;
  plot.Paint(&screen, nullptr);
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"COLOUR #000000", "STYLE 0", "WIDTH 1"}));
}

TEST_F(PlotReplayTest, PrimitivesReplayInDevicePixels) {
  plot.line(0, 0, 160, 120);
  plot.circle(80, 60, 10);
  plot.Arc(80, 60, 0, 90, 10);
  plot.Solid(0, 0, 10, 0, 10, 10, 0, 10);
  EXPECT_EQ(PaintScreen(), (std::vector<std::string>{
                               "LINE 0 480 640 0",
                               "ELLIPSE 280 200 360 280",
                               "ARC 280 200 360 280 360 240 320 200",
                               "POLYGON 0 480 40 480 40 440 0 440",
                           }));
}

TEST_F(PlotReplayTest, ColourRecordsFollowScreenAndPrinterModes) {
  plot.Options().backgroundColour = 0x123456;
  plot.SetColor(4);
  plot.SetColor(0);
  plot.AppendRecord("8;17");
  EXPECT_EQ(PaintScreen(), (std::vector<std::string>{"COLOUR #FF0000", "COLOUR #123456"}));

  plot.Options().colourScreen = false;
  EXPECT_EQ(PaintScreen(), (std::vector<std::string>{"COLOUR #000000", "COLOUR #123456"}));

  for (int printColour : {1, 2}) {
    plot.Options().printColour = printColour;
    plot.SetPrinting(true);
    RecordingTarget screen, printer;
    plot.Paint(&screen, &printer, {2100, 2970});
    EXPECT_EQ(Drawn(printer)[0], printColour == 2 ? "COLOUR #FF0000" : "COLOUR #000000");
    // Paper never shows the background colour.
    EXPECT_EQ(Drawn(printer)[1], "COLOUR #FFFFFF");
  }
}

TEST_F(PlotReplayTest, InvalidWindowStopsThePaint) {
  plot.line(0, 0, 1, 1);
  plot.SetWindow(true, false, 0, 0, 1, 1, 0, 0, 0, 10);
  plot.line(0, 0, 2, 2);
  const auto drawn = PaintScreen();
  EXPECT_EQ(drawn, std::vector<std::string>{"LINE 0 480 4 476"});
  EXPECT_FALSE(plot.WorldValid());
}

TEST_F(PlotReplayTest, ZoomStaysInForceOverWindowRecords) {
  plot.line(0, 0, 160, 120);
  plot.SetScale(0, 0, 320, 240);  // the lower left quarter, 8 pixels per unit
  EXPECT_EQ(PaintScreen(), std::vector<std::string>{"LINE 0 480 1280 -480"});
}

TEST_F(PlotReplayTest, TextUsesStyleSizesAnchorAndTheWholeRemainder) {
  plot.Options().fontName = "Liberation Sans";
  plot.Options().textHeightFactor = 1;
  plot.Options().textWidthFactor = 0.8;
  plot.Options().fontStyle = 3;
  plot.SetColor(9);
  plot.SetTextStyle(2, 0, 5, 5);
  plot.OutTextXY("x; y", 10, 20);
  plot.SetTextStyle(2, 90, 5, 5);
  plot.OutTextXY("up", 10, 20);
  const auto drawn = PaintScreen();
  ASSERT_EQ(drawn.size(), 3u);
  // s = 5 * 1.6 = 8 -> 32 px, anchored 0.75 s above; w = 5 * 1.1 * 0.8 = 4.4 -> 18 px.
  EXPECT_EQ(drawn[1], "TEXT 40 376 h32 w18 e0 #0000FF bold italic Liberation Sans [x; y]");
  // Rotated by 90 degrees the corner moves 0.7 s to the left.
  EXPECT_EQ(drawn[2], "TEXT 18 400 h32 w18 e900 #0000FF bold italic Liberation Sans [up]");
}

TEST_F(PlotReplayTest, TextGoesOnlyToThePrinterWhilePrinting) {
  plot.OutTextXY("T", 0, 0);
  plot.line(0, 0, 1, 1);
  plot.SetLineWidth(2);
  plot.SetLineStyle(7);
  plot.Options().printBorder = true;
  plot.SetPrinting(true);
  RecordingTarget screen, printer;
  plot.Paint(&screen, &printer, {640, 480});
  EXPECT_EQ(Drawn(screen), (std::vector<std::string>{"LINE 0 480 4 476", "WIDTH 2", "STYLE 0"}));
  // A monochrome printout (the default) draws its border black as well.
  // A width of 2 pixels is 0.5 mm on paper: 2 printer pixels on a page of 640 for 210 mm.
  EXPECT_EQ(Drawn(printer), (std::vector<std::string>{"FRAME 0 0 640 480 #000000",
                                                      "TEXT 0 470 h14 w14 e0 #000000 Arial [T]",
                                                      "LINE 0 480 4 476", "WIDTH 2", "STYLE 0"}));
}

// On paper a line takes the weight its pen names in millimetres, not screen pixels; a
// dotted line (the grid) stays at the grid's weight.
TEST_F(PlotReplayTest, PaperWeightsDecideThePrintedWidths) {
  plot.SetLineWidth(1);
  plot.SetPaperWeight(0.5);
  plot.line(0, 0, 1, 1);
  plot.SetPaperWeight(0.35);
  plot.line(0, 0, 1, 1);
  plot.SetLineStyle(1);
  plot.line(0, 0, 1, 1);
  plot.SetPrinting(true);
  RecordingTarget screen, printer;
  plot.Paint(&screen, &printer, {2480, 3508, 10});  // 10 pixels per millimetre
  EXPECT_EQ(Drawn(screen), (std::vector<std::string>{"LINE 0 480 4 476", "LINE 0 480 4 476",
                                                     "STYLE 1", "LINE 0 480 4 476"}));
  std::vector<std::string> widths;
  for (const std::string& call : Drawn(printer)) {
    if (call.starts_with("WIDTH")) widths.push_back(call);
  }
  EXPECT_EQ(widths, (std::vector<std::string>{"WIDTH 5", "WIDTH 4", "WIDTH 2"}));
}

// Paper shows the sheet true to shape: a circle in a drawing area wider than 4:3 and
// after a zoom rectangle of any shape is as wide as it is tall on the page.
TEST_F(PlotReplayTest, ACirclePrintsRoundWhateverTheScreenScales) {
  plot.SetDeviceSize(1000, 480);
  plot.SetWindow(true, false, 0, 0, 1, 1, 0, 0, 160, 120);
  plot.circle(80, 60, 20);
  for (const ZoomRect zoom :
       {ZoomRect{0, 1000, 0, 480}, ZoomRect{100, 700, 50, 450}, ZoomRect{200, 400, 0, 480}}) {
    plot.SetScale(zoom.x1, zoom.y1, zoom.x2, zoom.y2);
    plot.SetPrinting(true);
    RecordingTarget printer;
    plot.Paint(nullptr, &printer, {2480, 3508, 10});
    const std::string ellipse = Drawn(printer).back();
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(ellipse.c_str(), "ELLIPSE %d %d %d %d", &left, &top, &right, &bottom), 4)
        << ellipse;
    EXPECT_NEAR(right - left, bottom - top, 1) << ellipse;
  }
}

TEST_F(PlotReplayTest, ChangedListIsParsedAgain) {
  plot.line(0, 0, 1, 1);
  EXPECT_EQ(PaintScreen().size(), 1u);
  plot.line(0, 0, 2, 2);
  EXPECT_EQ(PaintScreen().size(), 2u);
  plot.Clear();
  EXPECT_TRUE(PaintScreen().empty());
}

}  // namespace
}  // namespace vrk1
