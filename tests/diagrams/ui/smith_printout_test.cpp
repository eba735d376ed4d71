// A Smith diagram of C45E printed through the settings window "Ausdruck" and the real
// QPrinter to PDF: at scale 1 in portrait and landscape, and fitted after a zoom. pdfinfo
// gives the page, pdftoppm renders it (the PNGs stay in the build folder to look at): the
// drawing keeps its proportions on both pages, fitting undoes the zoom, and a monochrome
// page has no coloured pixel, also after a colour print on the printer kept for the run.
// Sizes are measured on monochrome pages, where every line and letter is black.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPrinter>

#include "diagrams/diagram_sheet.h"
#include "diagrams/longest_column_material.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_window.h"
#include "graphics/ui/print_settings_dialog.h"
#include "help/remarks_list.h"
#include "support/page_pixels.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/prompts.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"
#include "util/ui/command_flags.h"

namespace vrk1::testing {
namespace {

class SmithPrintoutTest : public ::testing::Test {
 protected:
  SmithPrintoutTest() {
    settings.plotWidth = 960;
    settings.plotHeight = 720;
    settings.windowsPrintMode = 2;
    window.ApplySettings();
    window.InitPlotArea();
    layer.RegisterDevice(CadDeviceNumber::kScreen,
                         std::make_unique<ScreenDevice>(window.Plot(), settings, flags, backend));
    CadJob job;
    job.projectName = "welle.vrk";
    layer.SetJob(job);
    EXPECT_TRUE(sheet.DrawDiagram(DiagramKind::SmithTension, kScreenDevice, false));
  }

  struct Page {
    std::string size;  // pdfinfo's "Page size" line
    Box drawing;       // dark pixels at 100 dpi
    int coloured = 0;  // coloured pixels at 50 dpi
  };

  // Prints through the settings window with the orientation, fit and shading given, and
  // measures the page. The colour rendering is kept as <name>.png in the build folder.
  // kept: a printer used for every print, as the window keeps one for the run.
  Page Print(const std::string& name, bool landscape, bool fit, bool monochrome,
             QPrinter* kept = nullptr) {
    const std::string pdf = temp / (name + ".pdf");
    QPrinter own(QPrinter::HighResolution);
    QPrinter& printer = kept ? *kept : own;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    TForm_printconf dialog(window, flags, printer, prompts);
    dialog.Orientation()->button(landscape ? 1 : 0)->setChecked(true);
    dialog.Fit()->setChecked(fit);
    dialog.Shading()->button(monochrome ? 0 : 1)->setChecked(true);
    dialog.Button_okClick();
    EXPECT_TRUE(dialog.Printed()) << name;
    Page page;
    const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
    const size_t at = info.out.find("Page size:");
    page.size =
        at == std::string::npos ? info.out : info.out.substr(at, info.out.find('\n', at) - at);
    const ProgramRun grey =
        RunProgram("/usr/bin/pdftoppm", {"-r", "100", "-gray", "-singlefile", pdf, temp / name});
    EXPECT_EQ(grey.exitCode, 0) << grey.err;
    page.drawing = DarkPixels(temp / (name + ".pgm"));
    const ProgramRun colour =
        RunProgram("/usr/bin/pdftoppm", {"-r", "50", "-singlefile", pdf, temp / name});
    EXPECT_EQ(colour.exitCode, 0) << colour.err;
    page.coloured = ColouredPixels(temp / (name + ".ppm"));
    (void)RunProgram("/usr/bin/pdftoppm", {"-r", "50", "-png", "-singlefile", pdf,
                                           std::string(VRK1_PICTURE_DIR) + "/" + name});
    return page;
  }

  TempFolder temp;
  Settings settings;
  CommandFlags flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  TFkorvgra window{settings};
  DrawingLayer layer{settings, flags, backend};
  CurrentMaterial material = LongestColumnMaterial();
  RemarksList remarks;
  StressInput stress{150, 100, kLoadBending};
  DiagramLimits limits;
  std::array<std::string, 3> textLines = {"Welle 3", "", ""};
  DiagramSheet sheet{layer, {material, remarks, stress, limits, textLines}, settings, prompts};
};

double Aspect(const Box& box) {
  return static_cast<double>(box.Width()) / box.Height();
}

TEST_F(SmithPrintoutTest, ScaleOneKeepsTheProportionsInPortraitAndLandscape) {
  const Page portrait = Print("smith_hochformat", false, false, true);
  const Page landscape = Print("smith_querformat", true, false, true);
  EXPECT_NE(portrait.size.find("595 x 842"), std::string::npos) << portrait.size;
  EXPECT_NE(landscape.size.find("842 x 595"), std::string::npos) << landscape.size;
  ASSERT_GT(portrait.drawing.Width(), 400);
  ASSERT_GT(landscape.drawing.Width(), 400);
  // The same picture, larger on the page where its height fits better.
  EXPECT_NEAR(Aspect(portrait.drawing), Aspect(landscape.drawing), 0.02);
  EXPECT_GT(landscape.drawing.Width(), portrait.drawing.Width());
  EXPECT_EQ(portrait.coloured, 0);
  EXPECT_EQ(landscape.coloured, 0);
}

TEST_F(SmithPrintoutTest, FittedPrintoutUndoesTheZoom) {
  const Page whole = Print("smith_ganz", false, false, true);
  window.Plot().ZoomAbout(0.3, 0.4, 2.5);
  const Page zoomed = Print("smith_gezoomt", false, false, true);
  EXPECT_GT(zoomed.drawing.Height(), whole.drawing.Height() + 50);  // a part, enlarged
  const Page fitted = Print("smith_angepasst", false, true, true);
  // The width ends with the text column's longest line, whose letters round to the page's
  // pixels a little differently at another window scale.
  EXPECT_NEAR(fitted.drawing.Width(), whole.drawing.Width(), 4);
  EXPECT_NEAR(fitted.drawing.Height(), whole.drawing.Height(), 2);
  EXPECT_NEAR(fitted.drawing.left, whole.drawing.left, 2);
}

TEST_F(SmithPrintoutTest, ColourPageHasTheDiagramsColours) {
  EXPECT_GT(Print("smith_farbe", true, false, false).coloured, 100);
}

TEST_F(SmithPrintoutTest, EachPrintOfTheRunStartsFromItsOwnShading) {
  // One printer for the whole run, as the window keeps it: monochrome, colour, monochrome.
  QPrinter printer(QPrinter::HighResolution);
  EXPECT_EQ(Print("lauf_mono1", false, false, true, &printer).coloured, 0);
  EXPECT_GT(Print("lauf_farbe", false, false, false, &printer).coloured, 100);
  EXPECT_EQ(Print("lauf_mono2", false, false, true, &printer).coloured, 0);
}

}  // namespace
}  // namespace vrk1::testing
