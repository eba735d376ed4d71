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

#include "graphics/ui/plot_window.h"
#include "graphics/ui/print_settings_dialog.h"
#include "graphics/ui/printer_info_dialog.h"
#include "support/page_pixels.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1::testing {
namespace {

// Parameterised over page orientation, so each TEST_P prints once upright and once across, from a
// plot with a 640 x 480 device and the world 0..160 x 0..120.
class PrintGeometryTest : public ::testing::TestWithParam<QPageLayout::Orientation> {
 protected:
  // The window is never shown here, so the device size is set on the plot directly rather than
  // taken from a resized area.
  PrintGeometryTest() {
    settings.plotWidth = 640;
    settings.plotHeight = 480;
    window.ApplySettings();
    window.InitPlotArea();
    window.Plot().SetDeviceSize(640, 480);
    window.Plot().SetWindow(false, false, 0, 0, 1, 1, 0, 0, 160, 120);
  }

  // Renders the printed page with poppler and measures the one circle drawn on it.
  void ExpectRoundCircleOnThePage(const std::string& pdf, const std::string& name) {
    // At 100 dpi in grey, pdftoppm writes name.pgm into the temporary folder; -singlefile converts
    // only the first page and leaves the page number out of the output name.
    const ProgramRun render =
        RunProgram("/usr/bin/pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf, temp / name});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const Box circle = DarkPixels(temp / (name + ".pgm"));
    // A width above 100 pixels at 100 dpi means the drawing is over an inch wide, so an empty page
    // fails here rather than in the ratio check.
    ASSERT_GT(circle.Width(), 100) << "no circle on the page";
    // A height to width ratio within 1 % of one means the printed x and y scales agree.
    EXPECT_NEAR(static_cast<double>(circle.Height()) / circle.Width(), 1.0, 0.01)
        << circle.Width() << " x " << circle.Height();
  }

  Settings settings;
  PromptState flags;
  TFkorvgra window{settings};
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
  // pdfinfo reports the page size in points; 595 x 842 is A4 upright, and the numbers swap for
  // landscape.
  EXPECT_NE(info.out.find(portrait ? "595 x 842" : "842 x 595"), std::string::npos) << info.out;
  ExpectRoundCircleOnThePage(pdf, name);
}

// A drawing area wider than 4:3 stretches the screen's x scale, and a rubber band of any
// shape zooms: the operating point's circle is still round on the printed page.
TEST_P(PrintGeometryTest, ACircleStaysRoundAfterAZoomInAWideWindow) {
  // 900 x 480 is wider than the 4:3 of 640 x 480, so the screen's x scale is stretched before the
  // circle is drawn.
  window.Plot().SetDeviceSize(900, 480);
  window.Plot().Header(0, 0, 160, 120);
  window.Plot().circle(80, 60, 20);
  // The band 150..700 by 60..400 is 550 x 340, not the device's shape, so the zoom differs in x
  // and y on screen; the test expects the printed circle to stay round all the same.
  window.Plot().RubberBandZoom(150, 60, 700, 400, 900, 480);
  const std::string name = GetParam() == QPageLayout::Portrait ? "zoom-hoch" : "zoom-quer";
  const std::string pdf = temp / (name + ".pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageOrientation(GetParam());
  ASSERT_TRUE(window.PrintOut(printer, false));
  ExpectRoundCircleOnThePage(pdf, name);
}

// Runs each TEST_P above in portrait and in landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, PrintGeometryTest,
                         ::testing::Values(QPageLayout::Portrait, QPageLayout::Landscape));

// The settings window over a plot of a coloured circle, printing to a PDF file.
class PrintSettingsTest : public PrintGeometryTest {
 protected:
  // The stored print mode 2 and page orientation 1 appear in the dialog as button ids 1 and 0, one
  // less than the stored values, as the start-value test checks.
  PrintSettingsTest() {
    settings.printScaleX = 0.5;
    settings.printScaleY = 0.5;
    settings.printOriginX = 10;
    settings.printFrame = true;
    settings.windowsPrintMode = 2;
    settings.pageOrientation = 1;
    window.Plot().SetColor(4);
    window.Plot().circle(80, 60, 30);
    // The printer writes to a PDF file in the temporary folder, so a finished print can be
    // inspected and a cancelled one can be seen to leave no file.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  }

  // The page as poppler renders it in colour; the number of coloured pixels.
  int ColouredPixelsOnPage() {
    // Without -gray, pdftoppm writes a colour .ppm; 40 dpi keeps the image small, since only the
    // presence of colour is measured.
    const ProgramRun render =
        RunProgram("/usr/bin/pdftoppm", {"-r", "40", "-singlefile", pdf, temp / "farbe"});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    return ColouredPixels(temp / "farbe.ppm");
  }

  // Declared in the subclass, so the base class member temp already exists when this initialiser
  // builds the path.
  std::string pdf = temp / "ausdruck.pdf";
  QPrinter printer{QPrinter::HighResolution};
  ScriptedPromptBackend backend;
  // Built from backend, flags and settings.numbers, which are all constructed before it: backend
  // just above, the other two in the base class.
  Prompts prompts{backend, flags, settings.numbers};
};

TEST_F(PrintSettingsTest, StartValuesComeFromTheConfiguration) {
  TForm_printconf dialog(window, printer, prompts);
  EXPECT_EQ(dialog.windowTitle(), "Ausdruck");
  EXPECT_EQ(dialog.ScaleX()->text(), "0.5");
  EXPECT_EQ(dialog.ScaleY()->text(), "0.5");
  EXPECT_EQ(dialog.OriginX()->text(), "10");
  EXPECT_EQ(dialog.OriginY()->text(), "0");
  EXPECT_TRUE(dialog.Border()->isChecked());
  EXPECT_EQ(dialog.Shading()->checkedId(), 1);
  EXPECT_EQ(dialog.Orientation()->checkedId(), 0);
  // Opening the dialog turns the printer upright to match the configured orientation.
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintSettingsTest, QuerformatAndOkPrintALandscapePageAndKeepTheFields) {
  TForm_printconf dialog(window, printer, prompts);
  dialog.Orientation()->button(1)->setChecked(true);
  dialog.ScaleX()->setText("2");
  dialog.OriginY()->setText("15");
  // OK takes the fields over into settings and into the plot's options and prints at once. Answer
  // reports the outcome, and on failure the messages recorded by the backend are shown.
  dialog.Button_okClick();
  ASSERT_TRUE(dialog.Answer().IsDone()) << ::testing::PrintToString(backend.Messages());
  EXPECT_EQ(settings.pageOrientation, 2);
  EXPECT_EQ(settings.printScaleX, 2.0);
  EXPECT_EQ(settings.printOriginY, 15);
  EXPECT_EQ(window.Plot().Options().printScaleX, 2.0);
  const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
  // The printed page is A4 across.
  EXPECT_NE(info.out.find("842 x 595"), std::string::npos) << info.out;
}

TEST_F(PrintSettingsTest, MonochromeLeavesNoColouredPixelAndColourDoes) {
  {
    TForm_printconf dialog(window, printer, prompts);
    dialog.Button_okClick();
    ASSERT_TRUE(dialog.Answer().IsDone());
  }
  EXPECT_GT(ColouredPixelsOnPage(), 0);  // the colour print shows the circle's colour
  TForm_printconf dialog(window, printer, prompts);
  // Button 0 is monochrome and is stored as print mode 1; the same PDF is written again and must
  // now hold no coloured pixel.
  dialog.Shading()->button(0)->setChecked(true);
  dialog.Button_okClick();
  ASSERT_TRUE(dialog.Answer().IsDone());
  EXPECT_EQ(settings.windowsPrintMode, 1);
  EXPECT_EQ(ColouredPixelsOnPage(), 0);
}

TEST_F(PrintSettingsTest, AbbrechenIsACancelAndChangesNothing) {
  TForm_printconf dialog(window, printer, prompts);
  dialog.ScaleX()->setText("3");
  // Cancel keeps the edited scale out of the settings and prints nothing, so no PDF is written.
  dialog.Button_cancelClick();
  EXPECT_TRUE(dialog.Answer().IsCancelled());
  EXPECT_EQ(settings.printScaleX, 0.5);
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// "Datenbank" fills the fields from the chosen record; a record with "variable" ticks
// "anpassen", and OK then prints the whole picture, not the zoomed part. Without it the
// zoom stays as the user left it.
TEST_F(PrintSettingsTest, ASettingRecordWithVariableResetsTheZoomBeforePrinting) {
  // The loop zooms afresh in each pass, so both passes start from the same zoomed state; only the
  // pass with variable set returns to this rectangle.
  const ZoomRect unzoomed = window.Plot().Zoom();
  for (const bool variable : {false, true}) {
    // Zooms in by 2 about the middle, so the rectangle surely differs from the unzoomed one.
    window.Plot().ZoomAbout(0.5, 0.5, 2.0);
    const ZoomRect zoomed = window.Plot().Zoom();
    ASSERT_NE(zoomed, unzoomed);
    TForm_printconf dialog(window, printer, prompts);
    // The checks below match the positions to scale x 2, scale y 1.5, origins 5 and 7, then
    // landscape, monochrome, the variable flag and no border.
    const PrintSetting record{"Review", 2, 1.5, 5, 7, true, true, variable, false};
    // The pick returns this record; the store function stays empty because this test never stores.
    dialog.SetRecords({[&] { return std::optional<PrintSetting>(record); }, {}});
    dialog.Button_dbClick();
    EXPECT_EQ(dialog.ScaleX()->text(), "2");
    EXPECT_EQ(dialog.ScaleY()->text(), "1.5");
    EXPECT_EQ(dialog.OriginX()->text(), "5");
    EXPECT_EQ(dialog.OriginY()->text(), "7");
    EXPECT_EQ(dialog.Orientation()->checkedId(), 1);
    EXPECT_EQ(dialog.Shading()->checkedId(), 0);
    EXPECT_EQ(dialog.Fit()->isChecked(), variable);
    EXPECT_FALSE(dialog.Border()->isChecked());
    dialog.Button_okClick();
    ASSERT_TRUE(dialog.Answer().IsDone());
    EXPECT_EQ(window.Plot().Zoom(), variable ? unzoomed : zoomed) << "variable " << variable;
    // The landscape record is stored as page orientation 2 in both passes.
    EXPECT_EQ(settings.pageOrientation, 2);
  }
}

// A cancelled pick leaves every field; "Übernehmen Datenbank" hands over the fields as
// they stand, not the configuration.
TEST_F(PrintSettingsTest, CancelledPickKeepsTheFieldsAndStoreTakesThemAsShown) {
  TForm_printconf dialog(window, printer, prompts);
  std::optional<PrintSetting> stored;
  // A pick that returns no record acts as a cancelled choice; the store function copies what it is
  // handed and reports success.
  dialog.SetRecords({[] { return std::optional<PrintSetting>(); },
                     [&](const PrintSetting& s) {
                       stored = s;
                       return true;
                     }});
  dialog.ScaleY()->setText("3");
  dialog.Fit()->setChecked(true);
  dialog.Orientation()->button(1)->setChecked(true);
  dialog.Button_dbClick();
  EXPECT_EQ(dialog.ScaleY()->text(), "3");
  EXPECT_TRUE(dialog.Fit()->isChecked());
  dialog.Button_appendClick();
  ASSERT_TRUE(stored);
  // The x scale and origin come from the configuration through the dialog's start values, while
  // the y scale, fit and orientation are the edited fields.
  EXPECT_EQ(stored->xscale, 0.5);
  EXPECT_EQ(stored->yscale, 3.0);
  EXPECT_EQ(stored->xorigin, 10);
  EXPECT_TRUE(stored->landscape && stored->variable && stored->borderline);
  EXPECT_FALSE(stored->monochrom);
  EXPECT_EQ(settings.printScaleY, 0.5);  // nothing taken over before OK
}

TEST_F(PrintSettingsTest, PrinterInfoShowsQtsMetricsAndDashesForTheUnknown) {
  printer.setPageOrientation(QPageLayout::Portrait);
  // Rows are label and value pairs, looked up by their German labels.
  const auto rows = PrinterInfoRows(printer);
  ASSERT_GE(rows.size(), 16u);
  auto value = [&](const char* label) {
    for (const auto& [l, v] : rows) {
      if (l == QString::fromUtf8(label)) return v.toStdString();
    }
    // An absent label yields "missing", which fails the equality checks and makes std::stoi throw.
    return std::string("missing");
  };
  // The printable area of A4 portrait, inside the page's margins.
  EXPECT_LE(std::stoi(value("Druckbreite (mm)")), 210);
  EXPECT_GT(std::stoi(value("Druckbreite (mm)")), 180);
  EXPECT_LE(std::stoi(value("Druckhöhe (mm)")), 297);
  EXPECT_GT(std::stoi(value("Druckhöhe (mm)")), 267);
  // These values must equal the printer's own metrics written as decimal text.
  EXPECT_EQ(value("DPI (horizontal)"), std::to_string(printer.resolution()));
  EXPECT_EQ(value("Breite (Pixel)"), std::to_string(printer.width()));
  // Metrics that Qt does not provide are shown as an en dash.
  for (const char* unknown : {"Treiberversion", "Pinsel", "Stifte", "Markierer"}) {
    EXPECT_EQ(value(unknown), "–") << unknown;
  }
  const int fonts = std::stoi(value("Schriften"));
  // Sixteen fixed rows plus one row per font; the font rows come last, with an empty label.
  EXPECT_EQ(static_cast<int>(rows.size()), 16 + fonts);
  if (fonts > 0) {
    EXPECT_TRUE(rows.back().first.isEmpty());
  }
  TForm_printerinfo info(printer);
  EXPECT_EQ(info.windowTitle(), "Printer Info");
  EXPECT_EQ(info.Grid()->columnWidth(0), 150);
  // The first grid row's value is the output file name set on the printer.
  EXPECT_EQ(info.Grid()->item(0, 1)->text().toStdString(), pdf);
}

}  // namespace
}  // namespace vrk1::testing
