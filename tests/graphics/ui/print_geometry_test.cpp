// The printed diagram keeps its geometry: a circle of the display list, printed through
// the real QPrinter to PDF in portrait and landscape, rendered by poppler's pdftoppm and
// measured on the page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QTableWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/ui/print_settings_dialog.h"
#include "graphics/ui/printer_info_dialog.h"
#include "graphics/ui/tfkorvgra.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/command_flags.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {
namespace {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// Pixels of a binary colour PPM (P6) file whose channels differ: coloured, not grey.
int ColouredPixels(const std::string& ppmFile) {
  std::ifstream in(ppmFile, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  const std::string pixels((std::istreambuf_iterator<char>(in)), {});
  if (magic != "P6") return -1;
  int coloured = 0;
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
    const int r = static_cast<unsigned char>(pixels[i]);
    const int g = static_cast<unsigned char>(pixels[i + 1]);
    const int b = static_cast<unsigned char>(pixels[i + 2]);
    if (std::max({r, g, b}) - std::min({r, g, b}) > 16) ++coloured;
  }
  return coloured;
}

// Bounding box of the dark pixels of a binary greyscale PGM (P5) file.
Box DarkPixels(const std::string& pgmFile) {
  std::ifstream in(pgmFile, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  in >> magic >> width >> height >> maxValue;
  in.get();
  const std::string pixels((std::istreambuf_iterator<char>(in)), {});
  Box box;
  if (magic != "P5" || pixels.size() < static_cast<size_t>(width) * height) return box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(pixels[y * width + x]) >= maxValue / 2) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

class PrintGeometryTest : public ::testing::TestWithParam<QPageLayout::Orientation> {
 protected:
  PrintGeometryTest() {
    settings.plotWidth = 640;
    settings.plotHeight = 480;
    window.ApplySettings();
    window.InitPlotArea();
    window.Plot().SetDeviceSize(640, 480);
    window.Plot().SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  }

  Settings settings;
  CommandFlags flags;
  TFkorvgra window{settings, flags};
  TempFolder temp;
};

TEST_P(PrintGeometryTest, ACircleStaysACircleOnThePage) {
  const bool portrait = GetParam() == QPageLayout::Portrait;
  window.Plot().circle(80, 60, 30);
  const std::string name = portrait ? "kreis-hoch" : "kreis-quer";
  const std::string pdf = temp / (name + ".pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageOrientation(GetParam());
  ASSERT_TRUE(window.PrintOut(printer, false));

  const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find(portrait ? "595 x 842" : "842 x 595"), std::string::npos) << info.out;
  const ProgramRun render =
      RunProgram("/usr/bin/pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf, temp / name});
  ASSERT_EQ(render.exitCode, 0) << render.err;
  const Box circle = DarkPixels(temp / (name + ".pgm"));
  ASSERT_GT(circle.Width(), 100) << "no circle on the page";
  EXPECT_NEAR(static_cast<double>(circle.Height()) / circle.Width(), 1.0, 0.01)
      << circle.Width() << " x " << circle.Height();
}

INSTANTIATE_TEST_SUITE_P(Orientations, PrintGeometryTest,
                         ::testing::Values(QPageLayout::Portrait, QPageLayout::Landscape));

// The settings window over a plot of a coloured circle, printing to a PDF file.
class PrintSettingsTest : public PrintGeometryTest {
 protected:
  PrintSettingsTest() {
    settings.printScaleX = 0.5;
    settings.printScaleY = 0.5;
    settings.printOriginX = 10;
    settings.printFrame = true;
    settings.windowsPrintMode = 2;
    settings.pageOrientation = 1;
    window.Plot().SetColor(4);
    window.Plot().circle(80, 60, 30);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }

  // The page as poppler renders it in colour; the number of coloured pixels.
  int ColouredPixelsOnPage() {
    const ProgramRun render =
        RunProgram("/usr/bin/pdftoppm", {"-r", "40", "-singlefile", pdf, temp / "farbe"});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    return ColouredPixels(temp / "farbe.ppm");
  }

  std::string pdf = temp / "ausdruck.pdf";
  QPrinter printer{QPrinter::HighResolution};
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
};

TEST_F(PrintSettingsTest, StartValuesComeFromTheConfiguration) {
  TForm_printconf dialog(window, flags, printer, prompts);
  EXPECT_EQ(dialog.windowTitle(), "Ausdruck");
  EXPECT_EQ(dialog.ScaleX()->text(), "0.5");
  EXPECT_EQ(dialog.ScaleY()->text(), "0.5");
  EXPECT_EQ(dialog.OriginX()->text(), "10");
  EXPECT_EQ(dialog.OriginY()->text(), "0");
  EXPECT_TRUE(dialog.Border()->isChecked());
  EXPECT_EQ(dialog.Shading()->checkedId(), 1);
  EXPECT_EQ(dialog.Orientation()->checkedId(), 0);
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintSettingsTest, QuerformatAndOkPrintALandscapePageAndKeepTheFields) {
  TForm_printconf dialog(window, flags, printer, prompts);
  dialog.Orientation()->button(1)->setChecked(true);
  dialog.ScaleX()->setText("2");
  dialog.OriginY()->setText("15");
  dialog.Button_okClick();
  ASSERT_TRUE(dialog.Printed()) << ::testing::PrintToString(backend.Messages());
  EXPECT_FALSE(flags.AbortFlag);
  EXPECT_EQ(settings.pageOrientation, 2);
  EXPECT_EQ(settings.printScaleX, 2.0);
  EXPECT_EQ(settings.printOriginY, 15);
  EXPECT_EQ(window.Plot().Options().printScaleX, 2.0);
  const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
  EXPECT_NE(info.out.find("842 x 595"), std::string::npos) << info.out;
}

TEST_F(PrintSettingsTest, MonochromeLeavesNoColouredPixelAndColourDoes) {
  {
    TForm_printconf dialog(window, flags, printer, prompts);
    dialog.Button_okClick();
    ASSERT_TRUE(dialog.Printed());
  }
  EXPECT_GT(ColouredPixelsOnPage(), 0);  // the colour print shows the circle's colour
  TForm_printconf dialog(window, flags, printer, prompts);
  dialog.Shading()->button(0)->setChecked(true);
  dialog.Button_okClick();
  ASSERT_TRUE(dialog.Printed());
  EXPECT_EQ(settings.windowsPrintMode, 1);
  EXPECT_EQ(ColouredPixelsOnPage(), 0);
}

TEST_F(PrintSettingsTest, AbbrechenSetsAbortFlagAndChangesNothing) {
  TForm_printconf dialog(window, flags, printer, prompts);
  dialog.ScaleX()->setText("3");
  dialog.Button_cancelClick();
  EXPECT_TRUE(flags.AbortFlag);
  EXPECT_EQ(settings.printScaleX, 0.5);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintSettingsTest, PrinterInfoShowsQtsMetricsAndDashesForTheUnknown) {
  printer.setPageOrientation(QPageLayout::Portrait);
  const auto rows = PrinterInfoRows(printer);
  ASSERT_GE(rows.size(), 16u);
  auto value = [&](const char* label) {
    for (const auto& [l, v] : rows) {
      if (l == QString::fromUtf8(label)) return v.toStdString();
    }
    return std::string("missing");
  };
  // The printable area of A4 portrait, inside the page's margins.
  EXPECT_LE(std::stoi(value("Druckbreite (mm)")), 210);
  EXPECT_GT(std::stoi(value("Druckbreite (mm)")), 180);
  EXPECT_LE(std::stoi(value("Druckhöhe (mm)")), 297);
  EXPECT_GT(std::stoi(value("Druckhöhe (mm)")), 267);
  EXPECT_EQ(value("DPI (horizontal)"), std::to_string(printer.resolution()));
  EXPECT_EQ(value("Breite (Pixel)"), std::to_string(printer.width()));
  for (const char* unknown : {"Treiberversion", "Pinsel", "Stifte", "Markierer"}) {
    EXPECT_EQ(value(unknown), "–") << unknown;
  }
  const int fonts = std::stoi(value("Schriften"));
  EXPECT_EQ(static_cast<int>(rows.size()), 16 + fonts);
  if (fonts > 0) {
    EXPECT_TRUE(rows.back().first.isEmpty());
  }
  TForm_printerinfo info(printer);
  EXPECT_EQ(info.windowTitle(), "Printer Info");
  EXPECT_EQ(info.Grid()->columnWidth(0), 150);
  EXPECT_EQ(info.Grid()->item(0, 1)->text().toStdString(), pdf);
}

}  // namespace
}  // namespace vrk1::testing
