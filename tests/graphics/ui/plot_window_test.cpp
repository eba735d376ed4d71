/*
 * Drives a shown plot window through its settings, keys, wheel, mouse and printer paths, and
 * checks the plot model's zoom rectangle and rendered images. Each test gets a fresh window from
 * the fixture. Its settings fix a 640 x 480 drawing area, a zoom factor of 1.25 and a world of
 * 0..160 x 0..120, so every expected rectangle can be worked out from those numbers. Zoom
 * rectangles are in device pixels, listed as left, right, bottom, top, with y counted up from the
 * bottom edge, the reverse of widget coordinates.
 */
#include "graphics/ui/plot_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "graphics/plot_model.h"
#include "graphics/ui/plot_area.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// QApplication keeps references to argc and argv for its whole lifetime, so they live at namespace
// scope rather than on the stack of SetUpTestSuite.
int argc = 1;
char arg0[] = "plot_window_test";
char* argv[] = {arg0, nullptr};

// A shown 640 x 480 plot window with the world 0..160 x 0..120.
class PlotWindowTest : public ::testing::Test {
 protected:
  // The application exists from the first test on; listing the tests needs no display.
  static void SetUpTestSuite() {
    // The application is created once and never deleted; later suites reuse the instance that
    // instance() returns.
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  // The settings are changed before InitPlotArea, so the area is set up with the 640 x 480 size
  // and with the zoom and pan factors that the expected values below rely on.
  PlotWindowTest() {
    settings.plotWidth = 640;
    settings.plotHeight = 480;
    settings.zoomFactor = 1.25;
    settings.panFactor = 0.1;
    window.InitPlotArea();
    window.show();
    area().resize(640, 480);
    plot().SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  }

  PlotModel& plot() { return window.Plot(); }
  PlotArea& area() { return window.Area(); }

  Settings settings;
  // Declared after settings, so the settings object is constructed before the window that is given
  // it and destroyed after it.
  TFkorvgra window{settings};
};

TEST_F(PlotWindowTest, PlotAreaTakesTheConfiguredSizeAndColour) {
  // The hint is one pixel larger than the configured 640 x 480 in each direction.
  EXPECT_EQ(area().sizeHint(), QSize(641, 481));
  EXPECT_EQ(window.windowTitle(), "KorvGraf");
  plot().SetColor(4);
  // World y 60 is half of 0..120, so the line lands on pixel row 240 of 480, while row 100 keeps
  // the white background.
  plot().line(0, 60, 160, 60);
  const QImage image = area().RenderImage();
  EXPECT_EQ(image.pixelColor(320, 240), QColor(0xFF, 0, 0));
  EXPECT_EQ(image.pixelColor(320, 100), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(PlotWindowTest, SetUpPlacesTheWindowAndTakesHintPauseAndTheParentsFont) {
  // With that layout the value gives red 0x10, green 0x20 and blue 0x40, which the corner pixel
  // check below expects.
  settings.backgroundColour = 0x00402010;  // stored as 0x00BBGGRR
  TFkorvgra fresh(settings);
  // Set before InitPlotArea and show; the checks below expect the application font in its place.
  fresh.setFont(QFont("Courier New", 31));  // a font of its own from before
  fresh.move(50, 60);
  fresh.InitPlotArea();
  fresh.show();
  // The earlier move to (50, 60) does not survive set-up: the window is expected at the origin.
  EXPECT_EQ(fresh.pos(), QPoint(0, 0));
  EXPECT_EQ(fresh.Area().size(), QSize(641, 481));
  EXPECT_EQ(fresh.toolTipDuration(), 100000);
  EXPECT_EQ(fresh.Area().toolTipDuration(), 100000);
  EXPECT_EQ(fresh.font(), QApplication::font());
  EXPECT_EQ(fresh.Area().font(), QApplication::font());
  EXPECT_EQ(fresh.Area().RenderImage().pixelColor(5, 5), QColor(0x10, 0x20, 0x40));

  // The parent's font stays in force when it changes later.
  const QFont before = QApplication::font();
  QApplication::setFont(QFont("Courier New", 23));
  QApplication::processEvents();  // the change reaches windows through posted events
  // Both the window and its area follow the new application font, which shows they do not hold a
  // font of their own.
  EXPECT_EQ(fresh.font().pointSize(), 23);
  EXPECT_EQ(fresh.Area().font().pointSize(), 23);
  // Restores the global font so later tests see the original one.
  QApplication::setFont(before);
}

TEST_F(PlotWindowTest, KeysZoomAndModifierKeysDoNotRepeat) {
  // One zoom step of 1.25 about the centre: 640 / 1.25 = 512 wide around x 320 gives 64..576, and
  // 480 / 1.25 = 384 high around y 240 gives 48..432.
  QTest::keyClick(&area(), Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(plot().Zoom(), (ZoomRect{64, 576, 48, 432}));
  // Shift alone is a modifier key and must not repeat the previous zoom.
  QTest::keyClick(&area(), Qt::Key_Shift);
  EXPECT_EQ(plot().Zoom(), (ZoomRect{64, 576, 48, 432}));
  QTest::keyClick(&area(), Qt::Key_A);  // an unlisted key repeats the zoom
  EXPECT_EQ(plot().Zoom(), (ZoomRect{115, 525, 87, 393}));
  QTest::keyClick(&area(), Qt::Key_Escape);
  // Escape restores the full device rectangle.
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));
}

TEST_F(PlotWindowTest, MainKeyboardPlusAndMinusZoomLikeTheKeypad) {
  QTest::keyClick(&area(), Qt::Key_Plus);
  EXPECT_EQ(plot().Zoom(), (ZoomRect{64, 576, 48, 432}));
  // Minus undoes one plus step exactly and returns to the full area.
  QTest::keyClick(&area(), Qt::Key_Minus);
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));
}

TEST_F(PlotWindowTest, WheelZoomsAboutThePointer) {
  const auto wheel = [this](QPoint at, int degrees) {
    // angleDelta is counted in eighths of a degree, so 15 degrees is 120 units, one standard wheel
    // step.
    QWheelEvent event(at, area().mapToGlobal(at), {}, {0, degrees * 8}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&area(), &event);
  };
  // A pointer a quarter in from the left and from the bottom stays a quarter in.
  wheel({160, 360}, 15);
  // In device coordinates the pointer is at (160, 480 - 360 = 120). Each edge moves toward it by
  // the factor 1 / 1.25: left 160 - 160 / 1.25 = 32, right 160 + 480 / 1.25 = 544, bottom 120 -
  // 120 / 1.25 = 24, top 120 + 360 / 1.25 = 408.
  const ZoomRect in = plot().Zoom();
  EXPECT_EQ(in, (ZoomRect{32, 544, 24, 408}));  // 1.25 times in about (160, 120)
  wheel({160, 360}, -15);
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));
  wheel({0, 0}, 30);  // two steps about the top left corner
  // Two steps scale by 1.25 squared = 1.5625 about device (0, 480). The right edge becomes 640 /
  // 1.5625 = 409.6, rounded to 410, and the bottom 480 - 480 / 1.5625 = 172.8, rounded to 173.
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 410, 173, 480}));
}

TEST_F(PlotWindowTest, PictureIsFittedIntoASmallerWindowUnlessItsSizeIsConfigured) {
  // Resizes the area, then redraws a world covered by one filled rectangle, so any part of the
  // sheet that is cut off shows up as missing colour in the image.
  const auto fullSheetShown = [this](QSize area) {
    window.Area().resize(area);
    plot().Clear();
    plot().SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
    plot().SetColor(4);
    plot().Solid(0, 0, 160, 0, 160, 120, 0, 120);
    return window.Area().RenderImage();
  };
  // Configured: the area keeps the configured size, nothing is cut off.
  QImage image = fullSheetShown({320, 240});
  // Despite the 320 x 240 request the area stays at the configured size, and the far corner of the
  // fill is still drawn.
  EXPECT_EQ(window.Area().size(), QSize(640, 480));
  EXPECT_EQ(image.pixelColor(630, 470), QColor(0xFF, 0, 0));

  // Not configured (0 = screen size): the picture shrinks with the window.
  settings.plotWidth = 0;
  settings.plotHeight = 0;
  // ApplySettings takes the zero sizes over before the next resize.
  window.ApplySettings();
  image = fullSheetShown({320, 240});
  ASSERT_EQ(image.size(), QSize(320, 240));
  const double scale = window.Area().PictureScale();
  EXPECT_LT(scale, 1);
  // The fitted sheet's extent in pixels; both its bottom right and top left corners must show the
  // fill colour.
  const QSize sheet(static_cast<int>(window.Plot().DeviceWidth() * scale),
                    static_cast<int>(window.Plot().DeviceHeight() * scale));
  EXPECT_EQ(image.pixelColor(sheet.width() - 2, sheet.height() - 2), QColor(0xFF, 0, 0));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(0xFF, 0, 0));
}

TEST_F(PlotWindowTest, DraggingZoomsAndClicksReset) {
  QTest::mouseClick(&area(), Qt::LeftButton, {}, QPoint(100, 100));  // zero-size band
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));

  // Press at (160, 60) and release at (320, 300) in widget coordinates. In device terms x spans
  // 160..320, and y flips to 480 - 300 = 180 up to 480 - 60 = 420.
  QTest::mousePress(&area(), Qt::LeftButton, {}, QPoint(160, 60));
  // The move carries the held left button in its buttons state, so the area sees a drag between
  // press and release.
  QMouseEvent move(QEvent::MouseMove, QPointF(320, 300), QPointF(320, 300), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&area(), &move);
  QTest::mouseRelease(&area(), Qt::LeftButton, {}, QPoint(320, 300));
  EXPECT_EQ(plot().Zoom(), (ZoomRect{160, 320, 180, 420}));

  // A right click resets the zoom.
  QTest::mouseClick(&area(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));

  // Header and SetScale change the limits before the double click, so the check below can see the
  // reset restoring them.
  plot().Header(0, 0, 160, 120);
  plot().SetScale(10, 10, 100, 100);
  QTest::mouseDClick(&area(), Qt::LeftButton, {}, QPoint(50, 50));
  // Restored limits, reset zoom and window: the full device rectangle.
  EXPECT_EQ(plot().Zoom(), (ZoomRect{0, 640, 0, 480}));
  // The last display-list line is the window call that the reset writes.
  EXPECT_EQ(plot().List().Lines().back(), "10;0;0;640;480;0;0;1;1");
}

TEST_F(PlotWindowTest, PrintOutWritesAPdfPage) {
  plot().Header(0, 0, 160, 120);
  plot().SetColor(9);
  plot().circle(80, 60, 30);
  plot().SetTextStyle(0, 0, 5, 5);
  plot().OutTextXY("Druck", 10, 10);
  QTemporaryDir dir;
  const QString file = dir.filePath("plot.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  ASSERT_TRUE(window.PrintOut(printer, true));
  // Printing mode is left again once the page is written.
  EXPECT_FALSE(plot().Printing());
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray content = pdf.readAll();
  EXPECT_TRUE(content.startsWith("%PDF"));
  // Each page object carries "/Type /Page" followed by a line end; matching the line end keeps the
  // "/Type /Pages" tree node out of the count.
  EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r"), 1);
}

}  // namespace
}  // namespace vrk1
