#include "graphics/plot_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vrk1 {
namespace {

class PlotModelTest : public ::testing::Test {
 protected:
  PlotModel plot;

  // Returns the lines by value, so each call takes a fresh snapshot that can be compared with an
  // earlier one.
  std::vector<std::string> Lines() const { return plot.List().Lines(); }
};

// A repeated value or one out of range adds no record: 5 twice gives one record and 17 is dropped,
// while 0 and 16 are the accepted ends.
TEST_F(PlotModelTest, SetColorRecordsOnlyChangesWithinTheAcceptedRange) {
  plot.SetColor(5);
  plot.SetColor(5);
  plot.SetColor(17);
  EXPECT_EQ(Lines(), std::vector<std::string>{"8;5"});
  EXPECT_EQ(plot.GetColor(), 5);
  plot.SetColor(0);
  plot.SetColor(16);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"8;5", "8;0", "8;16"}));
}

// Clear empties the list and forgets the current colour and style, so setting the same values
// afterwards records them again.
TEST_F(PlotModelTest, ANewPictureRecordsItsFirstColourEvenWhenUnchanged) {
  plot.SetColor(5);
  plot.SetLineStyle(2);
  plot.Clear();
  plot.SetColor(5);
  plot.SetLineStyle(2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"8;5", "11;2"}));
}

TEST_F(PlotModelTest, LineStyleAndWidthAreRecordedWhenTheyChange) {
  plot.SetLineStyle(1);
  plot.SetLineStyle(1);
  plot.SetLineWidth(1);  // the width every paint starts with
  plot.SetLineWidth(3);
  plot.SetLineWidth(3);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"11;1", "12;3"}));
}

// The 3-degree arc of radius 10 becomes a line from (10, 0) to about (9.986, 0.523). The 90-degree
// arc keeps an arc record with its bounding box -10..10 and both end points. The span from 358 to
// 2 crosses zero and covers 4 degrees, so it stays an arc.
TEST_F(PlotModelTest, ArcsUnderFourDegreesBecomeLines) {
  plot.Arc(0, 0, 0, 3, 10);
  plot.Arc(0, 0, 0, 90, 10);
  plot.Arc(0, 0, 358, 2, 10);  // 4 degrees across zero
  plot.Arc(0, 0, 0, 360, 10);  // a whole turn stays a circle
  ASSERT_EQ(Lines().size(), 4u);
  EXPECT_EQ(Lines()[0], "4;10;0;9.9862953;0.52335956");
  EXPECT_EQ(Lines()[1], "5;-10;-10;10;10;10;0;6.123234e-16;10");
  EXPECT_EQ(Lines()[2].substr(0, 2), "5;");
  EXPECT_EQ(Lines()[3].substr(0, 2), "5;");
}

// Numbers above 15 step back by 15: 16 gives the result of 1 and 23 that of 8. SetColorAcad goes
// through the same mapping, so 1 sets colour 12.
TEST_F(PlotModelTest, GetColorTurboMapsCadColours) {
  const int expected[] = {0, 12, 14, 10, 11, 9, 13, 15, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(GetColorTurbo(n), expected[n]) << n;
  EXPECT_EQ(GetColorTurbo(23), GetColorTurbo(8));
  EXPECT_EQ(GetColorTurbo(23), 1);
  EXPECT_EQ(GetColorTurbo(16), 12);
  plot.SetColorAcad(1);
  EXPECT_EQ(plot.GetColor(), 12);
}

// The world 5..5 has zero width, yet it is still recorded on the inset device rectangle; the world
// turns invalid and the scale of the last valid window stays.
TEST_F(PlotModelTest, InvalidWindowIsRecordedAndLosesThePictureKeepingTheScale) {
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);
  const double scaleX = plot.ScaleX();
  plot.SetWindow(true, true, 0, 0, 1, 1, 5, 0, 5, 10);
  EXPECT_FALSE(plot.WorldValid());
  EXPECT_EQ(Lines().back(), "10;1;1;639;479;5;0;5;10");
  EXPECT_EQ(plot.ScaleX(), scaleX);
}

// With keep-aspect set, the 100 x 20 world takes the smaller scale, 640 / 100 = 6.4, in both axes;
// without it Y gets 480 / 20 = 24.
TEST_F(PlotModelTest, KeepAspectGivesEqualScalesOnAFourByThreeArea) {
  plot.SetDeviceSize(640, 480);
  plot.SetWindow(true, false, 0, 0, 1, 1, 0, 0, 100, 20);
  EXPECT_DOUBLE_EQ(plot.ScaleX(), plot.ScaleY());
  EXPECT_DOUBLE_EQ(plot.ScaleX(), 6.4);
  plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 100, 20);
  EXPECT_DOUBLE_EQ(plot.ScaleY(), 24);
}

TEST_F(PlotModelTest, SetWindowRoundsTheViewportAndInsetsIt) {
  plot.SetDeviceSize(801, 601);
  plot.SetWindow(false, true, 0.25, 0.5, 1, 1, 0, 0, 1, 1);
  // 0.25 * 801 = 200.25 -> 200, +1; (1 - 0.5) * 601 = 300.5 -> 300 (ties to even), -1.
  EXPECT_EQ(Lines().back(), "10;201;1;800;299;0;0;1;1");
  // ZoomRect is ordered x1, x2, y1, y2; here it equals the inset viewport.
  EXPECT_EQ(plot.Zoom(), (ZoomRect{201, 800, 1, 299}));
}

// The factor is the device ratio divided by the previous world's ratio: (800/600) / (1/1) = 4/3,
// then (800/600) / (160/120) = 1.
TEST_F(PlotModelTest, HeaderComputesTheAspectFactorFromThePreviousWorld) {
  plot.SetDeviceSize(800, 600);
  plot.Header(0, 0, 160, 120);  // previous world 0..1 x 0..1
  EXPECT_DOUBLE_EQ(plot.AspectFactor(), 640.0 / 480.0);
  plot.Header(0, 0, 40, 30);  // previous world 160 x 120
  EXPECT_DOUBLE_EQ(plot.AspectFactor(), 1.0);
  EXPECT_EQ(Lines().back(), "10;1;1;799;599;0;0;40;30");
  plot.ReSetWindow();
  plot.RestoreLimit();
  // After ReSetWindow and RestoreLimit the last record is still the header's window.
  EXPECT_EQ(Lines().back(), "10;1;1;799;599;0;0;40;30");
}

TEST_F(PlotModelTest, KeysStepTheZoomRectangleAndUnlistedKeysRepeatTheLastStep) {
  plot.SetDeviceSize(640, 480);
  plot.Options().zoomFactor = 1.25;
  plot.Options().panFactor = 0.1;
  plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 640, 480);
  plot.processKey('A');  // nothing to repeat yet
  EXPECT_EQ(plot.Zoom(), (ZoomRect{0, 640, 0, 480}));
  plot.processKey(key::kAdd);  // 640/1.25 = 512 -> half 256 about 320; 384 -> 192 about 240
  EXPECT_EQ(plot.Zoom(), (ZoomRect{64, 576, 48, 432}));
  plot.processKey('A');  // zooms in once more: 512/1.25 = 409.6 -> 410 -> 205
  EXPECT_EQ(plot.Zoom(), (ZoomRect{115, 525, 87, 393}));
  plot.processKey(key::kEscape);
  EXPECT_EQ(plot.Zoom(), (ZoomRect{0, 640, 0, 480}));

  struct Case {
    int key;
    ZoomRect expected;
  };
  // Each step starts from the reset rectangle. Up and Down pan by a tenth of the height, 48;
  // PageUp and PageDown pan by half, 240. Left and Right shift by 64, moving the rectangle the
  // opposite way to the arrow. Subtract widens it by 1.25 to 800 x 600 about the centre.
  const Case steps[] = {{key::kUp, {0, 640, -48, 432}},        {key::kPageUp, {0, 640, -240, 240}},
                        {key::kDown, {0, 640, 48, 528}},       {key::kPageDown, {0, 640, 240, 720}},
                        {key::kLeft, {64, 704, 0, 480}},       {key::kRight, {-64, 576, 0, 480}},
                        {key::kSubtract, {-80, 720, -60, 540}}};
  for (const Case& c : steps) {
    plot.ResetZoom();
    plot.processKey(c.key);
    EXPECT_EQ(plot.Zoom(), c.expected) << c.key;
  }
}

TEST_F(PlotModelTest, RubberBandZoomsToTheDraggedRectangle) {
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);  // aspect factor 640/480 from the start world 0..1
  plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  // Zero width or height leaves the zoom alone.
  plot.RubberBandZoom(100, 100, 100, 300, 640, 480);
  plot.RubberBandZoom(100, 100, 300, 100, 640, 480);
  EXPECT_EQ(plot.Zoom(), (ZoomRect{0, 640, 0, 480}));
  // The arguments are two corners and the window size. The corners are ordered and y is flipped
  // against the window height: x runs 160..320 and y runs 480 - 300 = 180 to 480 - 60 = 420. At 4
  // pixels per unit that shows x 40..80.
  plot.RubberBandZoom(320, 300, 160, 60, 640, 480);
  EXPECT_EQ(plot.Zoom(), (ZoomRect{160, 320, 180, 420}));
  EXPECT_DOUBLE_EQ(plot.Visible().x1, 40);
  EXPECT_DOUBLE_EQ(plot.Visible().x2, 80);
}

TEST_F(PlotModelTest, RubberBandWithKeepAspectScalesXByTheAspectFactor) {
  plot.SetDeviceSize(640, 480);
  plot.Header(0, 0, 160, 120);
  plot.RubberBandZoom(150, 300, 300, 60, 640, 480);
  // Header left the zoom rectangle at the inset device rectangle 1..639.
  const double f = 640.0 / 480.0;
  // Each window x is mapped onto the zoom width 638 plus its offset 1, then multiplied by f; y is
  // not scaled by f.
  EXPECT_EQ(plot.Zoom().x1, static_cast<int>(std::nearbyint((150.0 / 640 * 638 + 1) * f)));
  EXPECT_EQ(plot.Zoom().x2, static_cast<int>(std::nearbyint((300.0 / 640 * 638 + 1) * f)));
  EXPECT_EQ(plot.Zoom().y1, 180);
}

TEST_F(PlotModelTest, MoveToPlacesThePenThroughTheTransformInForceWithoutRecording) {
  plot.SetDeviceSize(640, 480);
  plot.Options().zoomFactor = 1.25;
  plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);  // 4 pixels per unit
  const std::vector<std::string> recorded = Lines();
  plot.MoveTo(40, 30);
  // At 4 pixels per unit, 40 gives x 160; y counts down from the top, 480 - 120 = 360.
  EXPECT_EQ(plot.PenPosition(), (DevicePoint{160, 360}));
  plot.processKey(key::kAdd);  // visible 16..144 x 12..108, 5 pixels per unit
  EXPECT_EQ(plot.PenPosition(), (DevicePoint{160, 360}));  // the pen stays where it was put
  plot.MoveTo(40, 30);
  // After the zoom: (40 - 16) * 5 = 120 and 480 - (30 - 12) * 5 = 390.
  EXPECT_EQ(plot.PenPosition(), (DevicePoint{120, 390}));
  EXPECT_EQ(Lines(), recorded);
}

TEST_F(PlotModelTest, WorldToScreenAndPrinter) {
  plot.SetDeviceSize(640, 480);
  plot.SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  EXPECT_EQ(plot.X(0), 0);
  EXPECT_EQ(plot.X(160), 640);
  EXPECT_EQ(plot.Y(0), 480);
  EXPECT_EQ(plot.Y(120), 0);
  EXPECT_EQ(plot.X(0.125), 0);  // 0.5 ties to even
  EXPECT_EQ(plot.X(0.375), 2);  // 1.5 ties to even
  plot.Options().printOriginX = 21;
  plot.Options().printOriginY = 42;
  plot.Options().printScaleX = 0.5;
  // Portrait A4 at 508 dpi: the width fits, 4200 / 640 printer pixels per screen pixel
  // in both axes; the origins are millimetres.
  const PageSize page{4200, 5940, 20};
  // The 21 mm origin at 20 printer pixels per millimetre gives 420; printScaleX halves x, so 640
  // screen pixels become 2100.
  EXPECT_EQ(plot.Xp(0, page), 420);
  EXPECT_EQ(plot.Xp(160, page), 420 + 2100);
  EXPECT_EQ(plot.Yp(120, page), 840);
  EXPECT_EQ(plot.Yp(0, page), 840 + 3150);
  EXPECT_EQ(plot.SXp(10, page), 4200 * 40 / 2 / 640);
  EXPECT_EQ(plot.SYp(10, page), 4200 * 30 / 480);
  // Landscape: the height fits.
  plot.Options().printScaleX = 1;
  const PageSize landscape{5940, 4200, 20};
  // The height fits: 4200 / 480 = 8.75 printer pixels per screen pixel, so 640 pixels reach 5600
  // and 480 reach 4200.
  EXPECT_EQ(plot.Xp(160, landscape), 420 + 5600);
  EXPECT_EQ(plot.Yp(0, landscape), 840 + 4200);
  // Without a resolution the page counts as 210 mm wide.
  EXPECT_EQ(plot.Xp(0, PageSize{4200, 5940}), 420);
}

}  // namespace
}  // namespace vrk1
