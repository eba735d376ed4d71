// The SVG and PDF devices read back by independent programs: Python's XML parser and
// rsvg-convert, qpdf, pdfinfo, pdftotext and pdftoppm (tests/cad/sheet_check.py), with
// colours, dashes, text places and sizes measured on the rendered pages.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "cad_fixture.h"
#include "support/run_program.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using testing::CadFixture;

struct SheetFormat {
  int device;
  const char* extension;
};

// What sheet_check.py found in a file.
struct PeerView {
  int exitCode = -1;
  std::string output;
  std::string size{};
  std::vector<std::string> texts{};
  std::map<std::string, std::string> pixels{};  // "X Y" -> "RRGGBB"
  std::vector<std::array<double, 4>> inks{};    // xmin ymin xmax ymax, mm
};

// fontconfig, when given, is the configuration the renderers find their fonts with.
PeerView Check(CadFixture& fixture, const std::string& file,
               const std::vector<std::string>& requests, double ppmm = 10,
               const std::string& fontconfig = "") {
  const std::string scratch = fixture.folder / "peer";
  fs::create_directories(scratch);
  std::vector<std::string> args = {
      "/usr/bin/python3",  VRK1_SOURCE_DIR "/tests/cad/sheet_check.py", file, scratch, "--ppmm",
      std::to_string(ppmm)};
  args.insert(args.end(), requests.begin(), requests.end());
  if (!fontconfig.empty()) args.insert(args.begin(), "FONTCONFIG_FILE=" + fontconfig);
  const testing::ProgramRun run = testing::RunProgram("/usr/bin/env", args);
  PeerView view{run.exitCode, run.out + run.err};
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line.substr(line.find(' ') + 1));
    if (line.starts_with("size ")) view.size = line.substr(5);
    if (line.starts_with("text ")) view.texts.push_back(line.substr(5));
    if (line.starts_with("pixel ")) {
      std::string x, y, colour;
      fields >> x >> y >> colour;
      view.pixels[x + " " + y] = colour;
    }
    if (line.starts_with("ink ")) {
      std::array<double, 4> box{};
      for (double& v : box) fields >> v;
      view.inks.push_back(box);
    }
  }
  return view;
}

bool HasText(const PeerView& view, const std::string& utf8) {
  for (const std::string& text : view.texts) {
    if (text.find(utf8) != std::string::npos) return true;
  }
  return false;
}

// Fonts a report reader on Debian may draw Helvetica in (fonts-liberation2,
// fonts-urw-base35, fonts-dejavu-core).
struct Substitute {
  const char* family;
  const char* file;
};
constexpr Substitute kHelveticaSubstitutes[] = {
    {"Liberation Sans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"Nimbus Sans", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

// A fontconfig file that knows the one font alone, so that every family a file asks for
// is drawn in it, whatever fonts the machine has.
std::string OnlyFont(const testing::TempFolder& folder, const Substitute& font) {
  const fs::path fonts = folder.Path() / (std::string("fonts-") + font.family);
  fs::create_directories(fonts);
  fs::create_symlink(font.file, fonts / fs::path(font.file).filename());
  const std::string config = (fonts / "fonts.conf").string();
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                        << "<fontconfig>\n  <dir>" << fonts.string() << "</dir>\n  <cachedir>"
                        << (fonts / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return config;
}

void Begin(DrawingLayer& layer) {
  layer.CadSheet(0, 0, 160, 120);
  layer.CadLayerTables(2);
  layer.CadBeginPage();
}

void PrintTo(const SheetFormat& format, std::ostream* out) {
  *out << format.extension;
}

class SheetDeviceTest : public ::testing::TestWithParam<SheetFormat> {
 protected:
  std::string Write(const std::function<void(DrawingLayer&)>& draw) {
    return fixture.Write(GetParam().device, std::string("sheet.") + GetParam().extension, draw);
  }
  CadFixture fixture;
};

TEST_P(SheetDeviceTest, TheSheetIsReadWithItsSizeAndItsWordsUmlautsIncluded) {
  const std::string file = Write([](DrawingLayer& layer) {
    CadFixture::TestDrawing(layer);
    layer.CadPen(19);
    layer.CadTextStyle(0, 0, 3, 2);
    layer.CadDrawText(Oem("Vergütungsstahl 42CrMo4 (Ø 20 mm), Rm = 1000 N/mm², 45°, µ \\"), 5, 110);
    layer.CadInsertBlock("LOGO_2", 145, 1, 0, 1, 1);
    EXPECT_TRUE(layer.CadClose());
  });
  EXPECT_EQ(fs::path(file).extension(), std::string(".") + GetParam().extension);
  EXPECT_TRUE(fixture.written);
  const PeerView view = Check(fixture, file, {});
  ASSERT_EQ(view.exitCode, 0) << view.output;
  EXPECT_EQ(view.size, "160.00 120.00");
  EXPECT_TRUE(HasText(view, "Vergütungsstahl 42CrMo4 (Ø 20 mm), Rm = 1000 N/mm², 45°, µ \\"))
      << view.output;
  EXPECT_TRUE(HasText(view, "Spannung")) << view.output;
  // The formats hold no blocks; the remarks name the one left out.
  EXPECT_EQ(fixture.remarks, std::vector<std::string>{"Blockname LOGO_2 not found !"});
}

TEST_P(SheetDeviceTest, ColoursWidthsAndLineStylesFollowThePens) {
  fixture.settings.sheetColours = kSheetColoursScreen;
  fixture.settings.backgroundColour = 0x000000;
  fixture.settings.pens[20] = {1, 12};  // CAD red, 12 pixels: 3 mm
  fixture.settings.pens[21] = {5, 12};  // CAD blue
  fixture.settings.pens[22] = {3, 12};  // CAD green
  const std::string file = Write([](DrawingLayer& layer) {
    Begin(layer);
    for (int pen : {20, 21, 22}) {
      layer.CadPen(pen);
      layer.CadLine(10, pen * 4, 70, pen * 4);
    }
    layer.CadPen(4);  // fixed pen: CAD green, 2 pixels
    layer.CadLine(10, 100, 70, 100);
    layer.CadPen(22);
    layer.CadLineStyle(3);  // dashed
    layer.CadLine(10, 110, 70, 110);
    layer.CadPen(20);
    layer.CadSolid(100, 20, 140, 20, 100, 60, 140, 60);
    EXPECT_TRUE(layer.CadClose());
  });
  struct Case {
    const char* x;
    const char* y;
    const char* colour;
  };
  const Case kCases[] = {
      {"40", "80", "FF0000"},  {"40", "84", "0000FF"},  {"40", "88", "00FF00"},
      {"40", "100", "00FF00"}, {"120", "40", "FF0000"},  // the solid, filled
      {"40", "94", "000000"},                            // the background
      {"135", "40", "FF0000"}, {"141", "40", "000000"},  // the solid's crossed corners
  };
  std::vector<std::string> requests;
  for (const Case& c : kCases) requests.insert(requests.end(), {"pixel", c.x, c.y});
  // Along the dashed line every half millimetre: dashes and gaps.
  for (int i = 0; i < 100; ++i) {
    requests.insert(requests.end(), {"pixel", std::to_string(10.25 + i * 0.5), "110"});
  }
  const PeerView view = Check(fixture, file, requests, 20);
  ASSERT_EQ(view.exitCode, 0) << view.output;
  for (const Case& c : kCases) {
    EXPECT_EQ(view.pixels.at(std::string(c.x) + " " + c.y), c.colour) << c.x << " " << c.y;
  }
  std::map<std::string, int> dashed;
  for (int i = 0; i < 100; ++i) ++dashed[view.pixels.at(std::to_string(10.25 + i * 0.5) + " 110")];
  EXPECT_GT(dashed["00FF00"], 40) << view.output;
  EXPECT_GT(dashed["000000"], 20) << view.output;
}

// Curves read first, axes second, the dotted grid last, whatever the screen widths.
TEST_P(SheetDeviceTest, CurvesAreHeavierThanAxesHeavierThanTheGrid) {
  fixture.settings.pens[17].lineWidth = 5;  // screen widths play no part
  const std::string file = Write([](DrawingLayer& layer) {
    Begin(layer);
    layer.CadPen(19);
    layer.CadLine(10, 10, 150, 10);
    layer.CadPen(17);
    layer.CadLine(10, 20, 150, 20);
    layer.CadLineStyle(1);
    layer.CadLine(10, 30, 150, 30);
    EXPECT_TRUE(layer.CadClose());
  });
  const std::string text = fixture.Read(file);
  const bool svg = GetParam().device == 6;
  for (const char* weight : {"0.5", "0.35", "0.18"}) {
    const std::string written =
        svg ? std::string("stroke-width=\"") + weight + "\"" : std::string(" ") + weight + " w [";
    EXPECT_NE(text.find(written), std::string::npos) << written;
  }
  // Rendered: the curve covers more of a column across it than the axis, the axis more
  // than the grid (whose dots cover less still).
  std::vector<std::string> requests;
  for (int i = 0; i < 20; ++i) {
    for (const char* y : {"10", "20", "30"}) {
      requests.insert(requests.end(),
                      {"pixel", "80.3", std::to_string(std::stod(y) - 0.4 + i * 0.04)});
    }
  }
  const PeerView view = Check(fixture, file, requests, 40);
  ASSERT_EQ(view.exitCode, 0) << view.output;
  std::map<std::string, int> dark;
  for (int i = 0; i < 20; ++i) {
    for (const char* y : {"10", "20", "30"}) {
      const std::string at = "80.3 " + std::to_string(std::stod(y) - 0.4 + i * 0.04);
      if (view.pixels.at(at) != "FFFFFF") ++dark[y];
    }
  }
  EXPECT_GT(dark["10"], dark["20"]) << view.output;
  EXPECT_GT(dark["20"], dark["30"]) << view.output;
}

TEST_P(SheetDeviceTest, MonochromeLayersDrawBlackOnWhite) {
  fixture.settings.layerMonochrome = true;
  fixture.settings.backgroundColour = 0x000000;
  fixture.settings.pens[20] = {1, 12};
  const std::string file = Write([](DrawingLayer& layer) {
    Begin(layer);
    layer.CadPen(20);
    layer.CadLine(10, 50, 70, 50);
    EXPECT_TRUE(layer.CadClose());
  });
  const PeerView view = Check(fixture, file, {"pixel", "40", "50", "pixel", "40", "60"}, 20);
  ASSERT_EQ(view.exitCode, 0) << view.output;
  EXPECT_EQ(view.pixels.at("40 50"), "000000");
  EXPECT_EQ(view.pixels.at("40 60"), "FFFFFF");
}

TEST_P(SheetDeviceTest, AlignedAndTurnedTextsStandWhereTheLayerPutsThem) {
  // Capitals without descenders: the ink runs from the baseline to the cap height, which
  // is the CAD text height.
  const std::string file = Write([](DrawingLayer& layer) {
    Begin(layer);
    layer.CadPen(3);
    layer.CadTextStyle(0, 0, 5, 3.5);
    for (int h = 0; h < 3; ++h) {
      layer.CadTextAlign(h, 0);
      layer.CadDrawText("WERKSTOFF 42CRMO4", 80, 100 - 20 * h);
    }
    layer.CadTextAlign(0, 0);
    layer.CadDrawText("   TITEL", 80, 40);  // blanks some readers collapse
    layer.CadTextStyle(0, 90, 4, 0);
    layer.CadDrawText("ZUGFESTIGKEIT", 18, 10);
    EXPECT_TRUE(layer.CadClose());
  });
  for (const Substitute& font : kHelveticaSubstitutes) {
    SCOPED_TRACE(font.family);
    const std::string fontconfig = OnlyFont(fixture.folder, font);
    const testing::ProgramRun match =
        testing::RunCommand({"/usr/bin/env", "FONTCONFIG_FILE=" + fontconfig, "fc-match", "-f",
                             "%{family}", "Helvetica"});
    ASSERT_NE(match.out.find(font.family), std::string::npos) << match.out << match.err;
    const PeerView view =
        Check(fixture, file, {"ink", "0",  "98", "160", "107",  // left
                              "ink", "0",  "78", "160", "87",   // centred
                              "ink", "0",  "58", "160", "67",   // right
                              "ink", "8",  "5",  "22",  "115",  // turned by 90 degrees
                              "ink", "30", "38", "160", "47"},  // after three blanks
              10, fontconfig);
    ASSERT_EQ(view.exitCode, 0) << view.output;
    ASSERT_EQ(view.inks.size(), 5u) << view.output;
    constexpr double kPixel = 0.6;  // rendering and glyph side bearings
    const auto& left = view.inks[0];
    EXPECT_NEAR(left[0], 80, kPixel);
    EXPECT_NEAR(left[1], 100, kPixel);
    EXPECT_NEAR(left[3], 105, kPixel);
    EXPECT_GT(left[2], 120);  // a real text of 17 characters, not a dot
    const auto& centred = view.inks[1];
    EXPECT_NEAR((centred[0] + centred[2]) / 2, 80, kPixel);
    EXPECT_NEAR(view.inks[2][2], 80, kPixel);
    const auto& turned = view.inks[3];
    EXPECT_NEAR(turned[1], 10, kPixel);
    EXPECT_NEAR(turned[2], 18, kPixel);
    EXPECT_NEAR(turned[0], 14, kPixel);
    EXPECT_GT(turned[3], 40);
    // Helvetica's blank (278/1000 of the font size) at a cap height of 5, width ratio 0.7.
    constexpr double kBlank = 0.278 * 5 / 0.718 * 0.7;
    EXPECT_NEAR(view.inks[4][0], 80 + 3 * kBlank, kPixel);
  }
}

TEST_P(SheetDeviceTest, AFullDiskLeavesTheEarlierDrawing) {
  const std::string target = fixture.folder / (std::string("voll.") + GetParam().extension);
  { std::ofstream(target) << "earlier"; }
  const pid_t child = fork();
  if (child == 0) {
    // The drawing is far larger than the 2 KiB this disk takes.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{2048, 2048};
    setrlimit(RLIMIT_FSIZE, &limit);
    fixture.Write(GetParam().device, "voll", [](DrawingLayer& layer) {
      for (int i = 0; i < 20; ++i) CadFixture::TestDrawing(layer);
    });
    _exit(fixture.written ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(fixture.Read(target), "earlier");
  for (const auto& entry : fs::directory_iterator(fixture.folder.Path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("voll.") && entry.path() != target)
        << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, SheetDeviceTest,
                         ::testing::Values(SheetFormat{6, "svg"}, SheetFormat{7, "pdf"}),
                         [](const auto& info) { return std::string(info.param.extension); });

// Every object the cross-reference table names starts at its offset, and startxref points
// at the table: readers that trust the table find every object.
TEST(PdfDeviceTest, CrossReferenceOffsetsPointAtTheirObjects) {
  CadFixture fixture;
  const std::string pdf = fixture.Read(fixture.Write(7, "xref.pdf", [](DrawingLayer& layer) {
    CadFixture::TestDrawing(layer);
    EXPECT_TRUE(layer.CadClose());
  }));
  const std::size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t table = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
  std::istringstream in(pdf.substr(table + 5));
  int first = 0, count = 0;
  in >> first >> count;
  ASSERT_EQ(count, 7);
  in.ignore(1);
  std::string entry;
  std::getline(in, entry);
  EXPECT_EQ(entry, "0000000000 65535 f ");
  for (int object = 1; object < count; ++object) {
    std::getline(in, entry);
    ASSERT_EQ(entry.size(), 19u) << entry;  // 20 bytes with the line end
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    EXPECT_EQ(pdf.substr(offset, std::to_string(object).size() + 6),
              std::to_string(object) + " 0 obj")
        << object;
  }
  EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
}

}  // namespace
}  // namespace vrk1
