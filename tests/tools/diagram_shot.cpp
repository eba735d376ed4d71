// Test tool: draws the strength diagrams of the sample catalogue's C45E with an operating
// point on the plot window, offscreen, and saves each as a picture for developers to look at.
//   vrk1-diagram-shot OUT_FOLDER [KIND...]   (default kinds 1 4 5 9 10 11)
// Writes OUT_FOLDER/diagram_<kind>.png; "psi" among the kinds switches to English units,
// "din743" to DIN 743-2's size factors,
// "dialogs" adds pictures of the stress input and diagram limits dialogs, "cfg=FILE"
// takes pens, colours and text settings from a configuration file (data/vrk1.cfg shows
// what ships), "dxf", "svg" and "pdf" also write each diagram as
// OUT_FOLDER/diagram_<kind>.dxf (.svg, .pdf) for a side-by-side look with a renderer
// (tests/tools/render_dxf.py, rsvg-convert, pdftoppm); "print" prints each diagram from
// the plot window to OUT_FOLDER/print_<kind>_colour.pdf and print_<kind>_mono.pdf;
// "sm=X" enters the mean stress X (N/mm², 150 unless given) of the bending operating point.
#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/configuration_file.h"
#include "cad/dxf_device.h"
#include "cad/pdf_device.h"
#include "cad/svg_device.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/longest_column_material.h"
#include "diagrams/ui/diagram_limits_dialog.h"
#include "diagrams/ui/stress_input_dialog.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_area.h"
#include "graphics/ui/plot_window.h"
#include "help/remarks_list.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/ui/command_flags.h"

int main(int argc, char** argv) {
  using namespace vrk1;
  if (argc < 2) {
    std::cerr << "usage: vrk1-diagram-shot OUT_FOLDER [KIND...]\n";
    return 2;
  }
  QApplication app(argc, argv);
  const std::string folder = argv[1];
  std::vector<int> kinds;
  Settings settings;
  // The layer colours a configuration would give on the white background: grey axes,
  // navy curves and text, green bending, blue torsion, red operating point.
  settings.pens[17] = {15, 1};
  settings.pens[18] = {5, 2};
  settings.pens[19] = {8, 2};
  settings.pens[20] = {1, 2};
  settings.pens[21] = {3, 2};
  bool dialogs = false;
  bool print = false;
  StressInput stress{150, 100, kLoadBending};
  std::vector<CadDeviceNumber> files;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "dialogs") {
      dialogs = true;
    } else if (arg == "print") {
      print = true;
    } else if (arg == "dxf") {
      files.push_back(CadDeviceNumber::kDxf);
    } else if (arg == "svg") {
      files.push_back(CadDeviceNumber::kSvg);
    } else if (arg == "pdf") {
      files.push_back(CadDeviceNumber::kPdf);
    } else if (arg.starts_with("cfg=")) {
      std::ifstream in(arg.substr(4), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      settings = Settings{};
      ParseConfiguration(text.str(), settings, ".");
    } else if (arg == "psi") {
      settings.numbers.UnitSystem = 1;
    } else if (arg == "din743") {
      settings.sizeInfluence = SizeInfluence::Din743;
    } else if (arg.starts_with("sm=")) {
      stress.meanStress = std::atof(arg.c_str() + 3);
    } else {
      kinds.push_back(std::atoi(argv[i]));
    }
  }
  if (kinds.empty() && !dialogs) kinds = {1, 4, 5, 9, 10, 11};

  settings.plotWidth = 960;
  settings.plotHeight = 720;
  settings.graphicsFont = "Arial";
  settings.tempFolder = folder;

  CommandFlags flags;
  ConsolePromptBackend console(std::cerr);
  Prompts prompts(console, flags, settings.numbers);
  TFkorvgra window(settings);
  window.InitPlotArea();
  DrawingLayer layer(settings, flags, console);
  layer.RegisterDevice(CadDeviceNumber::kScreen,
                       std::make_unique<ScreenDevice>(window.Plot(), settings, flags, console));
  layer.RegisterDevice(CadDeviceNumber::kDxf, std::make_unique<DxfDevice>(settings, prompts));
  layer.RegisterDevice(CadDeviceNumber::kSvg,
                       std::make_unique<SvgDevice>(settings, prompts, nullptr));
  layer.RegisterDevice(CadDeviceNumber::kPdf,
                       std::make_unique<PdfDevice>(settings, prompts, nullptr));

  CurrentMaterial material = testing::LongestColumnMaterial();
  RemarksList remarks;
  DiagramLimits limits;
  const std::array<std::string, 3> textLines = {"Welle 3", "", ""};
  DiagramSheet sheet(layer, {material, remarks, stress, limits, textLines}, settings, prompts);
  bool ok = true;
  for (int kind : kinds) {
    flags.AbortFlag = false;
    const std::optional<DiagramKind> diagram = DiagramKindFromNumber(kind);
    if (!diagram) {
      std::cerr << "no diagram kind " << kind << "\n";
      ok = false;
      continue;
    }
    for (const CadDeviceNumber device : files) {
      layer.SetJob({.projectName = folder + "/diagram_" + std::to_string(kind), .batchCad = true});
      ok = sheet.DrawDiagram(*diagram, static_cast<int>(device), false) && ok;
    }
    layer.SetJob({.projectName = "welle.vrk"});
    if (!sheet.DrawDiagram(*diagram, kScreenDevice, true)) {
      std::cerr << "diagram " << kind << " was not drawn\n";
      ok = false;
      continue;
    }
    const std::string name = folder + "/diagram_" + std::to_string(kind) + ".png";
    if (!window.Area().RenderImage().save(QString::fromStdString(name))) {
      std::cerr << "cannot write " << name << "\n";
      ok = false;
    }
    for (int mode = 1; print && mode <= 2; ++mode) {
      settings.windowsPrintMode = mode;
      window.Plot().ApplySettings(settings);
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setPageOrientation(QPageLayout::Landscape);
      printer.setOutputFileName(QString::fromStdString(folder + "/print_" + std::to_string(kind) +
                                                       (mode == 2 ? "_colour" : "_mono") + ".pdf"));
      ok = window.PrintOut(printer, false) && ok;
    }
  }
  if (dialogs) {
    StressInput input = stress;
    TForm_vrk1sigma stressDialog(nullptr, input, settings.numbers, flags, prompts, {});
    stressDialog.show();
    ok = stressDialog.grab().save(QString::fromStdString(folder + "/stress_dialog.png")) && ok;
    TEinDiagramLimits limitsDialog(nullptr, limits, settings.numbers, {});
    AxisRequest request{
        "Sig.m [MPa]", "Sig.D [MPa]", " Smith-Diagramm Zug/Druck (d=40mm)", 0, -280, 490, 490};
    limitsDialog.SetDiagram(request, ComputeAxisRanges(0, -280, 490, 490));
    limitsDialog.show();
    ok = limitsDialog.grab().save(QString::fromStdString(folder + "/limits_dialog.png")) && ok;
  }
  return ok ? 0 : 1;
}
