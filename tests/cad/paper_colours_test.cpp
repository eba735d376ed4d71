// Every pen on every target that shows it: the screen (on the shipped black background),
// a colour and a monochrome printout of the display list, and the SVG and PDF documents
// rendered by rsvg-convert and pdftoppm. Paper never shows the background, prints a pen
// too light for white dark, and a monochrome printout is black.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cad_fixture.h"
#include "graphics/plot_model.h"
#include "graphics/recording_target.h"
#include "graphics/screen_device.h"
#include "support/run_program.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::CadFixture;

struct PenColours {
  int cadColour;            // configured colour of the pen (CAD numbering)
  const char* screen;       // on the black screen
  const char* colourPrint;  // colour printout, SVG and PDF documents
  const char* monoPrint;    // monochrome printout
};

// Pen 16 + i carries CAD colour i.
constexpr PenColours kPens[] = {
    {0, "000000", "FFFFFF", "FFFFFF"},   // the background colour: never printed
    {1, "FF0000", "FF0000", "000000"},   // red reads on white (4:1)
    {2, "FFFF00", "7F7F00", "000000"},   // yellow
    {3, "00FF00", "007F00", "000000"},   // light green
    {4, "00FFFF", "007F7F", "000000"},   // light cyan
    {5, "0000FF", "0000FF", "000000"},   // blue
    {6, "FF00FF", "FF00FF", "000000"},   // magenta (3.1:1)
    {7, "FFFFFF", "000000", "000000"},   // white
    {8, "000080", "000080", "000000"},   // dark blue
    {9, "00FF00", "007F00", "000000"},   // light green again
    {10, "00FFFF", "007F7F", "000000"},  // light cyan again
    {11, "FF0000", "FF0000", "000000"},  // red
    {12, "800080", "800080", "000000"},  // purple
    {13, "800000", "800000", "000000"},  // dark red
    {14, "C0C0C0", "000000", "000000"},  // light grey
    {15, "B0B0B0", "000000", "000000"},  // grey
};

constexpr double kLineY0 = 10, kLineStep = 6;

double LineY(int i) {
  return kLineY0 + kLineStep * i;
}

void DrawPens(DrawingLayer& layer) {
  layer.CadSheet(0, 0, 160, 120);
  layer.CadLayerTables(2);
  layer.CadBeginPage();
  for (int i = 0; i < 16; ++i) {
    layer.CadPen(16 + i);
    layer.CadLine(10, LineY(i), 150, LineY(i));
  }
}

class PaperColoursTest : public ::testing::Test {
 protected:
  PaperColoursTest() {
    fixture.settings.backgroundColour = 0x000000;
    for (int i = 0; i < 16; ++i) fixture.settings.pens[16 + i] = {i, 1};
  }

  // The colour each line was drawn in, in drawing order, on one replay target.
  static std::vector<std::string> LineColours(const RecordingTarget& target) {
    std::vector<std::string> colours;
    std::string current;
    for (const std::string& call : target.calls) {
      if (call.starts_with("COLOUR #")) current = call.substr(8);
      if (call.starts_with("LINE ")) colours.push_back(current);
    }
    return colours;
  }

  CadFixture fixture;
};

TEST_F(PaperColoursTest, ScreenAndPrintoutsOfTheDisplayList) {
  PlotModel plot;
  plot.ApplySettings(fixture.settings);
  plot.SetDeviceSize(640, 480);
  fixture.layer.RegisterDevice(
      CadDeviceNumber::kScreen,
      std::make_unique<ScreenDevice>(plot, fixture.settings, fixture.flags, fixture.backend));
  EXPECT_TRUE(fixture.layer.CadOpen(3, "FARBEN"));
  DrawPens(fixture.layer);
  EXPECT_TRUE(fixture.layer.CadClose());

  RecordingTarget screen;
  plot.Paint(&screen, nullptr);
  plot.SetPrinting(true);
  std::map<int, std::vector<std::string>> printed;
  for (int mode : {1, 2}) {
    plot.Options().printColour = mode;
    RecordingTarget printer;
    plot.Paint(nullptr, &printer, {2100, 2970});
    printed[mode] = LineColours(printer);
  }
  const std::vector<std::string> shown = LineColours(screen);
  ASSERT_EQ(shown.size(), 16u);
  for (const PenColours& pen : kPens) {
    SCOPED_TRACE("CAD colour " + std::to_string(pen.cadColour));
    EXPECT_EQ(shown[pen.cadColour], pen.screen);
    EXPECT_EQ(printed[2][pen.cadColour], pen.colourPrint);
    EXPECT_EQ(printed[1][pen.cadColour], pen.monoPrint);
  }
}

// The documents as rsvg-convert and pdftoppm render them: a white page, each line in
// its paper colour.
TEST_F(PaperColoursTest, SvgAndPdfDocuments) {
  for (const auto& [device, extension] : {std::pair{6, "svg"}, std::pair{7, "pdf"}}) {
    SCOPED_TRACE(extension);
    const std::string file = fixture.Write(device, std::string("farben.") + extension,
                                           [](DrawingLayer& layer) { DrawPens(layer); });
    std::vector<std::string> args = {VRK1_SOURCE_DIR "/tests/cad/sheet_check.py", file,
                                     fixture.folder / "peer", "--ppmm", "20"};
    fs::create_directories(fixture.folder / "peer");
    for (int i = 0; i < 16; ++i) {
      args.insert(args.end(), {"pixel", "80", std::to_string(LineY(i))});
    }
    args.insert(args.end(), {"pixel", "80", "3"});  // no line there: the page
    const testing::ProgramRun run = testing::RunProgram("/usr/bin/python3", args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    std::vector<std::string> colours;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("pixel ")) colours.push_back(line.substr(line.rfind(' ') + 1));
    }
    ASSERT_EQ(colours.size(), 17u) << run.out;
    for (const PenColours& pen : kPens) {
      EXPECT_EQ(colours[pen.cadColour], pen.colourPrint) << "CAD colour " << pen.cadColour;
    }
    EXPECT_EQ(colours[16], "FFFFFF");
  }
}

// With the screen's colours chosen for the documents, they look like the screen.
TEST_F(PaperColoursTest, ScreenColoursForDocumentsWhenConfigured) {
  fixture.settings.sheetColours = kSheetColoursScreen;
  const std::string file =
      fixture.Write(6, "schirm.svg", [](DrawingLayer& layer) { DrawPens(layer); });
  const std::string svg = fixture.Read(file);
  EXPECT_NE(svg.find("fill=\"#000000\"/>"), std::string::npos) << "the black page";
  for (const PenColours& pen : kPens) {
    if (pen.cadColour == 0) continue;
    EXPECT_NE(svg.find(std::string("stroke=\"#") + pen.screen + "\""), std::string::npos)
        << pen.screen;
  }
}

}  // namespace
}  // namespace vrk1
