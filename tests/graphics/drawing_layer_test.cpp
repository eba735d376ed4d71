#include "graphics/drawing_layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "graphics/cad_pens.h"
#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "graphics/screen_device.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

// A drawing layer with a recording device plugged in as the DXF device.
class DrawingLayerTest : public ::testing::Test {
 protected:
  DrawingLayerTest() {
    auto device = std::make_unique<RecordingCadDevice>();
    recorder = device.get();
    layer.RegisterDevice(CadDeviceNumber::kDxf, std::move(device));
    layer.SetJob({.projectName = "probe", .batchCad = true});
  }

  void OpenRecorder() {
    ASSERT_TRUE(layer.CadOpen(1, "probe"));
    recorder->calls.clear();
  }

  Settings settings;
  PromptState flags;
  ScriptedPromptBackend prompts;
  DrawingLayer layer{settings, flags, prompts};
  RecordingCadDevice* recorder = nullptr;
};

TEST_F(DrawingLayerTest, OriginIsAddedToEveryPrimitive) {
  OpenRecorder();
  layer.CadOrigin(10, 5);
  layer.CadLine(0, 0, 1, 1);
  layer.CadCircle(1, 2, 3);
  layer.CadArc(1, 2, 0, 90, 3);
  layer.CadArc(1, 2, 0, 90, 0);  // radius 0 draws nothing
  layer.CadSolid(0, 0, 1, 0, 0, 1, 1, 1);
  layer.CadInsertBlock("LOGO_2", 1, 1, 0, 2, 3);
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"LINE 10 5 11 6", "CIRCLE 11 7 3", "ARC 11 7 0 90 3",
                                      "SOLID 10 5 11 5 10 6 11 6", "INSERT LOGO_2 11 6 0 2 3"}));
}

TEST_F(DrawingLayerTest, RectAndLineToFollowTheCurrentPoint) {
  OpenRecorder();
  layer.CadRect(0, 0, 2, 1);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"LINE 0 0 0 1", "LINE 0 1 2 1",
                                                       "LINE 2 1 2 0", "LINE 2 0 0 0"}));
  EXPECT_EQ(layer.CurX(), 0);
}

TEST_F(DrawingLayerTest, TextAlignmentShiftsByTextSize) {
  settings.cadTextWidthFactor = 1;
  OpenRecorder();
  layer.CadTextStyle(0, 0, 2, 2);  // width factor 1
  struct Case {
    int h, v;
    const char* expected;
  };
  const Case cases[] = {{0, 0, "TEXT 50 50 2 1 0 [ABC]"},
                        {1, 1, "TEXT 47 49 2 1 0 [ABC]"},
                        {2, 2, "TEXT 44 48 2 1 0 [ABC]"}};
  for (const Case& c : cases) {
    recorder->calls.clear();
    layer.CadTextAlign(c.h, c.v);
    layer.CadDrawText("ABC", 50, 50);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{c.expected}) << c.h;
  }
  recorder->calls.clear();
  layer.CadDrawText("", 50, 50);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(DrawingLayerTest, TextStyleWidthFactor) {
  settings.cadTextWidthFactor = 1.5;
  settings.cadTextAngle = 15;
  layer.CadTextStyle(2, 0, 2.5, 0);
  EXPECT_DOUBLE_EQ(layer.TextState().widthFactor, 0.7 * 1.5);
  EXPECT_EQ(layer.TextState().slant, 15);
  layer.CadTextStyle(2, 30, 2, 3);
  EXPECT_DOUBLE_EQ(layer.TextState().widthFactor, 1.5 * 1.5);
  EXPECT_EQ(layer.TextState().angle, 30);
  layer.CadTextStyle(2, 0, 0, 3);  // no height: no ratio to take
  EXPECT_DOUBLE_EQ(layer.TextState().widthFactor, 0.7 * 1.5);
}

TEST_F(DrawingLayerTest, TextLinesMoveDownAndEmptyLinesDoNothing) {
  OpenRecorder();
  layer.CadTextStyle(0, 0, 5, 5);
  layer.CadLineSpacing(2);
  layer.CadMoveTo(10, 100);
  layer.CadTextLine("a");
  EXPECT_DOUBLE_EQ(layer.CurY(), 100 - 5 * 1.6 * 2);
  layer.CadTextLine("");
  EXPECT_DOUBLE_EQ(layer.CurY(), 100 - 5 * 1.6 * 2);
}

TEST_F(DrawingLayerTest, ValueLineWritesLabelNumberAndUnit) {
  OpenRecorder();
  layer.CadTextStyle(0, 0, 5, 5);
  recorder->calls.clear();
  layer.CadMoveTo(0, 0);
  layer.CadValueLine("Rm", 500);
  settings.numbers.UnitSystem = 1;
  layer.CadValueLine("Re", 300);
  layer.CadValueLine("E", 210000);  // eight digits in psi: wider than the field
  settings.numbers.UnitSystem = 0;
  layer.CadValueLine("E", 210000);
  ASSERT_EQ(recorder->calls.size(), 4u);
  EXPECT_NE(recorder->calls[0].find("[Rm=  500 MPa]"), std::string::npos) << recorder->calls[0];
  EXPECT_NE(recorder->calls[1].find("[Re=  43511 psi]"), std::string::npos) << recorder->calls[1];
  EXPECT_NE(recorder->calls[2].find("[E= 30457770 psi]"), std::string::npos) << recorder->calls[2];
  EXPECT_NE(recorder->calls[3].find("[E= 210000 MPa]"), std::string::npos) << recorder->calls[3];
}

TEST(CadNumberText, ValueLineNumbersFollowDecimalPlacesAndMark) {
  NumberSettings numbers;
  EXPECT_EQ(FormatFixed(numbers, 4, 0, 499.6), " 500");
  EXPECT_EQ(FormatFixed(numbers, 4, 0, 1e-9), "   0");
  numbers.DecimalPlaces = 5;
  numbers.DecimalMark = 2;
  EXPECT_EQ(FormatFixed(numbers, 4, 0, 2.5), "   2,50");
  EXPECT_EQ(FormatFixed(numbers, 2, 1, 12345.678), "12345,678");
}

TEST_F(DrawingLayerTest, PensFold) {
  struct Case {
    int n, folded;
  };
  const Case cases[] = {{0, 0}, {31, 31}, {32, 16}, {40, 24}, {47, 31}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(FoldPen(c.n), c.folded) << c.n;
  OpenRecorder();
  layer.CadPen(40);
  EXPECT_EQ(layer.CurrentPen(), 24);
  EXPECT_EQ(recorder->calls, std::vector<std::string>{"PEN 24"});
}

TEST_F(DrawingLayerTest, UnavailableDevicesAreReportedAndAbort) {
  EXPECT_TRUE(layer.CadOpen(2, "probe").IsFailed());
  EXPECT_FALSE(layer.IsOpen());
  ASSERT_EQ(prompts.Events().size(), 1u);
  EXPECT_EQ(prompts.Events()[0].caption, "Fehler : ");
  EXPECT_EQ(prompts.Events()[0].text,
            Utf8ToCp1252("Ausgabegerät 2 (IGES) ist in dieser Version nicht "
                         "verfügbar."));
  EXPECT_FALSE(layer.CadOpen(0, "probe"));  // no device choice plugged in
  EXPECT_EQ(prompts.Messages().size(), 2u);
  // Primitives after a failed open reach nothing.
  layer.CadLine(0, 0, 1, 1);
  EXPECT_TRUE(recorder->calls.empty());
}

TEST_F(DrawingLayerTest, DeviceChoicePreselectsTheLastChoice) {
  std::vector<int> preselections;
  layer.SetDeviceChooser([&](int preselected) -> std::optional<int> {
    preselections.push_back(preselected);
    return 1;
  });
  EXPECT_TRUE(layer.CadOpen(0, "probe"));
  EXPECT_TRUE(layer.CadClose());
  EXPECT_TRUE(layer.CadOpen(0, "probe"));
  EXPECT_EQ(preselections, (std::vector<int>{3, 1}));
  EXPECT_EQ(layer.RequestedDevice(), 0);
  EXPECT_EQ(layer.Device(), 1);
  layer.SetDeviceChooser([](int) -> std::optional<int> { return std::nullopt; });
  EXPECT_TRUE(layer.CadOpen(0, "probe").IsCancelled());
  EXPECT_FALSE(layer.IsOpen());
}

TEST_F(DrawingLayerTest, FileNamesComeFromTheBatchProjectOrTheSaveDialog) {
  EXPECT_TRUE(layer.CadOpen(1, "probe"));
  EXPECT_EQ(recorder->calls.front(), "OPEN probe.dxf");
  EXPECT_TRUE(layer.CadClose());

  settings.cadFolder = "/cad";
  layer.SetJob({.projectName = "welle"});
  prompts.Queue(ScriptedAnswer::File("/cad/zeichnung"));
  EXPECT_TRUE(layer.CadOpen(1, "welle"));
  EXPECT_EQ(layer.DrawingFileName(), "/cad/zeichnung.dxf");
  ASSERT_EQ(prompts.Events().size(), 1u);
  EXPECT_EQ(prompts.Events()[0].kind, "save");
  EXPECT_EQ(prompts.Events()[0].text, "DXF (*.dxf)");  // the filter
  EXPECT_EQ(prompts.Events()[0].folder, "/cad");
  EXPECT_EQ(prompts.Events()[0].preset, "welle.dxf");
  EXPECT_TRUE(layer.CadClose());

  // A name with a dot of its own still becomes a file of the device's type.
  prompts.Queue(ScriptedAnswer::File("/cad/a.b/plan.v2"));
  EXPECT_TRUE(layer.CadOpen(1, "welle"));
  EXPECT_EQ(layer.DrawingFileName(), "/cad/a.b/plan.v2.dxf");
  EXPECT_TRUE(layer.CadClose());

  recorder->calls.clear();
  prompts.Queue(ScriptedAnswer::Cancel());  // cancelled: no file, no device call
  EXPECT_TRUE(layer.CadOpen(1, "welle").IsCancelled());
  EXPECT_TRUE(recorder->calls.empty());
}

// The screen device records into a plot model.
class ScreenDrawingTest : public ::testing::Test {
 protected:
  ScreenDrawingTest() {
    plot.SetDeviceSize(640, 480);
    layer.RegisterDevice(CadDeviceNumber::kScreen,
                         std::make_unique<ScreenDevice>(plot, settings, flags, prompts));
    settings.tempFolder = temp.string();
    settings.runFolder = settings.tempFolder;
  }

  std::vector<std::string> Lines() const { return plot.List().Lines(); }

  vrk1::testing::TempFolder folder;
  std::filesystem::path temp = folder.Path();
  Settings settings;
  PromptState flags;
  ScriptedPromptBackend prompts;
  PlotModel plot;
  DrawingLayer layer{settings, flags, prompts};
};

TEST_F(ScreenDrawingTest, ADrawingSequenceRecordsTheSheetAndItsPrimitives) {
  plot.line(1, 1, 2, 2);  // an old picture is cleared by the open
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadSheet(0, 0, 160, 120);
  layer.CadLayerTables(2);
  layer.CadBeginPage();
  layer.CadSolid(0, 0, 1, 0, 0, 1, 1, 1);
  layer.CadEndPage();
  EXPECT_TRUE(layer.CadClose());
  const auto lines = Lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], "11;0");
  EXPECT_EQ(lines[1], "10;1;1;639;479;0;0;160;120");
  // The status line with pen 30 (configured colour 1 -> window colour 12).
  EXPECT_EQ(lines[2], "8;12");
  EXPECT_EQ(lines[3], "13;0.35");  // its weight on paper
  EXPECT_EQ(lines[4], "9;0.72;0.684;0;0");
  EXPECT_EQ(lines[5].substr(0, 11), "6;0.8;0.24;");
  EXPECT_NE(lines[5].find("KORVANE VRK1 V8.2"), std::string::npos);
  // The solid arrives as a polygon: corners 1, 2, 4, 3.
  EXPECT_EQ(lines.back(), "7;0;0;1;0;1;1;0;1");
}

TEST_F(ScreenDrawingTest, FrameOptionDrawsTheSheetFrameWithPen19) {
  settings.printFrame = true;
  settings.pens[19] = {3, 4};
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadSheet(0, 0, 160, 120);
  const auto lines = Lines();
  const std::vector<std::string> frame(lines.begin() + 2, lines.begin() + 9);
  EXPECT_EQ(frame, (std::vector<std::string>{"8;10", "12;4", "13;0.5", "4;0;0;0;120",
                                             "4;0;120;160;120", "4;160;120;160;0", "4;160;0;0;0"}));
}

TEST_F(ScreenDrawingTest, ScreenPensSetStyleColourAndWidth) {
  settings.pens[20] = {5, 60};  // width out of range: 1
  settings.pens[21] = {7, 3};
  EXPECT_TRUE(layer.CadOpen(3, ""));
  const std::size_t start = Lines().size();
  layer.CadPen(1);   // dash-dot, CAD 2 -> 14
  layer.CadPen(4);   // solid, CAD 3 -> 10, width 2
  layer.CadPen(10);  // solid, colour kept, width 1
  layer.CadPen(20);
  layer.CadPen(21);
  const auto lines = Lines();
  const std::vector<std::string> tail(lines.begin() + start, lines.end());
  // Each pen also names its weight on paper: reference lines, axes, curves.
  EXPECT_EQ(tail, (std::vector<std::string>{"11;2", "8;14", "13;0.25", "11;0", "8;10", "12;2",
                                            "13;0.35", "12;1", "8;9", "13;0.5", "8;15", "12;3"}));
}

// The nominal shift counts the CAD width factor (3 per character here); the window's
// font sets these letters 1.5 record widths each, so the screen centres and right-aligns
// by that width, along the text's direction, while files keep the nominal place.
TEST_F(ScreenDrawingTest, AlignedTextsArePlacedByTheFontsRealWidth) {
  settings.graphicsTextWidthFactor = 1;
  plot.ApplySettings(settings);
  plot.SetTextMeasure([](std::string_view text, std::string_view, int) {
    return 1.5 * static_cast<double>(text.size());
  });
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadTextStyle(0, 0, 2, 2);  // screen record width 1.9: 1.9 · 1.1 · 1.5 per character
  const double perCharacter = 1.9 * 1.1 * 1.5;
  struct Case {
    int h;
    double angle;
    double x, y;
  } cases[] = {{0, 0, 50, 50},
               {1, 0, 50 - 2 * perCharacter, 50},
               {2, 0, 50 - 4 * perCharacter, 50},
               {1, 90, 50, 50 - 2 * perCharacter}};
  for (const Case& c : cases) {
    layer.CadTextStyle(0, c.angle, 2, 2);
    layer.CadTextAlign(c.h, 0);
    layer.CadDrawText("ABCD", 50, 50);
    const std::string last = Lines().back();
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "6;%lf;%lf;", &x, &y), 2) << last;
    EXPECT_NEAR(x, c.x, 1e-5) << c.h << " " << c.angle;
    EXPECT_NEAR(y, c.y, 1e-5) << c.h << " " << c.angle;
  }
}

TEST_F(DrawingLayerTest, FilesKeepTheNominalAlignmentShift) {
  OpenRecorder();
  layer.CadTextStyle(0, 0, 2, 2);
  layer.CadTextAlign(1, 1);
  layer.CadDrawText("ABC", 50, 50);
  ASSERT_FALSE(recorder->calls.empty());
  EXPECT_EQ(recorder->calls.back().substr(0, 10), "TEXT 47 49") << recorder->calls.back();
}

TEST_F(ScreenDrawingTest, LogoBlocksNeedTheBlockReaderAndTheirFilesAreDeletedAtClose) {
  std::ofstream(temp / "$LOGO_2.dx$") << "0\nEOF\n";
  std::ofstream(temp / "$OTHER.dx$") << "0\nEOF\n";
  std::ofstream(temp / "keep.dxf") << "0\nEOF\n";
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadSheet(0, 0, 240, 360);
  layer.CadBeginPage();
  ASSERT_EQ(prompts.Messages().size(), 1u);
  EXPECT_NE(prompts.Messages()[0].find("LOGO_2"), std::string::npos);
  EXPECT_TRUE(layer.CadClose());
  EXPECT_FALSE(std::filesystem::exists(temp / "$LOGO_2.dx$"));
  EXPECT_FALSE(std::filesystem::exists(temp / "$OTHER.dx$"));
  EXPECT_TRUE(std::filesystem::exists(temp / "keep.dxf"));
}

TEST_F(ScreenDrawingTest, LogoBlocksGoToThePluggedInBlockReader) {
  std::ofstream(temp / "$LOGO_3.dx$") << "0\nEOF\n";
  auto screen = std::make_unique<ScreenDevice>(plot, settings, flags, prompts);
  std::vector<std::string> drawn;
  screen->SetBlockDrawer(
      [&](std::string_view name, double xs, double ys, double angle, double x, double y) {
        drawn.push_back(std::string(name) + " " + FormatListReal(x) + " " + FormatListReal(y) +
                        " " + FormatListReal(xs) + " " + FormatListReal(ys));
        return Outcome::Done();
      });
  layer.RegisterDevice(CadDeviceNumber::kScreen, std::move(screen));
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadSheet(0, 0, 240, 360);
  layer.CadBeginPage();
  EXPECT_EQ(drawn, std::vector<std::string>{"LOGO_3 218.4 345.6 1 1"});
}

TEST_F(ScreenDrawingTest, ScreenTextIsConvertedForDisplay) {
  EXPECT_TRUE(layer.CadOpen(3, ""));
  layer.CadDrawText(Oem("σ in N/mm²"), 1, 2);
  EXPECT_EQ(Lines().back(), "6;1;2;" + OemToAnsi(Oem("σ in N/mm²")));
}

}  // namespace
}  // namespace vrk1
