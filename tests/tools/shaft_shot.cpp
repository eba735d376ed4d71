// Test tool: the shaft check of the README's example (42CrMo4, shoulder 50/60 with r = 2 mm,
// rotating bending 1500 N·m, torque 2000 ± 500 N·m) as pictures for developers to look at,
// offscreen: the dialog filled in, and the component Haigh diagram (kind 13) on the plot
// window.
//   vrk1-shaft-shot OUT_FOLDER [cfg=FILE] [ratio] [dxf] [svg] [pdf] [print]
// Writes OUT_FOLDER/shaft_dialog.png and shaft_haigh.png; "ratio" takes overload case 2,
// "cfg=FILE" the pens and colours of a configuration (data/vrk1.cfg shows what ships),
// "dxf", "svg" and "pdf" also write the diagram as shaft_haigh.dxf (.svg, .pdf), "print"
// prints it from the plot window to shaft_haigh_print.pdf.
#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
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
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_area.h"
#include "graphics/ui/plot_window.h"
#include "material/current_material.h"
#include "shaft/component_haigh.h"
#include "shaft/readme_example.h"
#include "shaft/ui/shaft_dialog.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/prompt_state.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/settings.h"

int main(int argc, char** argv) {
  using namespace vrk1;
  if (argc < 2) {
    std::cerr << "usage: vrk1-shaft-shot OUT_FOLDER [cfg=FILE] [ratio] [dxf] [svg] [pdf] [print]\n";
    return 2;
  }
  QApplication app(argc, argv);
  const std::string folder = argv[1];
  Settings settings;
  bool ratio = false, print = false;
  std::vector<CadDeviceNumber> files;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "ratio") {
      ratio = true;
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
      ParseConfiguration(text.str(), settings, ".");
    }
  }
  settings.plotWidth = 960;
  settings.plotHeight = 720;
  settings.graphicsFont = "Arial";
  settings.tempFolder = folder;

  PromptState flags;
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

  CurrentMaterial material = testing::ReadmeSteel();
  std::optional<ShaftInput> shaft = testing::ReadmeShoulder();
  if (ratio) shaft->overload = OverloadCase::ConstantRatio;
  RemarksList remarks;
  const StressInput stress;
  DiagramLimits limits;
  const std::array<std::string, 3> textLines = {"Welle G3", "", ""};
  DiagramSheet sheet(layer, {material, remarks, stress, limits, textLines}, settings, prompts);
  sheet.SetPreparedSource(
      [&] { return ShaftHaighFor(shaft, material, textLines[0], settings.numbers, prompts); });
  bool ok = true;
  for (const CadDeviceNumber device : files) {
    layer.SetJob({.projectName = folder + "/shaft_haigh", .batchCad = true});
    ok = sheet.DrawDiagram(DiagramKind::ShaftHaigh, static_cast<int>(device), false) && ok;
  }
  layer.SetJob({.projectName = "wellennachweis.vrk"});
  ok = sheet.DrawDiagram(DiagramKind::ShaftHaigh, kScreenDevice, true) && ok;
  ok = window.Area().RenderImage().save(QString::fromStdString(folder + "/shaft_haigh.png")) && ok;
  if (print) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(QString::fromStdString(folder + "/shaft_haigh_print.pdf"));
    ok = window.PrintOut(printer, false) && ok;
  }
  TForm_welle dialog(nullptr, shaft, material, settings.numbers, prompts, {});
  dialog.show();
  ok = dialog.grab().save(QString::fromStdString(folder + "/shaft_dialog.png")) && ok;
  return ok ? 0 : 1;
}
