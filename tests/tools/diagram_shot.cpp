// Test tool: draws the strength diagrams of a realistic steel with an operating point on
// the plot window, offscreen, and saves each as a picture for developers to look at.
//   vrk1-diagram-shot OUT_FOLDER [KIND...]   (default kinds 1 4 5 9 10 11)
// Writes OUT_FOLDER/diagram_<kind>.png; "psi" among the kinds switches to English units,
// "dialogs" adds pictures of the stress input and diagram limits dialogs.
#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "diagrams/diagram_sheet.h"
#include "diagrams/ui/diagram_limits_dialog.h"
#include "diagrams/ui/stress_input_dialog.h"
#include "graphics/drawing_layer.h"
#include "graphics/screen_device.h"
#include "graphics/ui/plot_area.h"
#include "graphics/ui/tfkorvgra.h"
#include "help/remarks_list.h"
#include "material/current_material.h"
#include "util/code_pages.h"
#include "util/console_prompts.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace {

// C45E quenched and tempered, 40 mm bar: a steel with every value the diagrams show.
vrk1::CurrentMaterial Steel() {
  vrk1::CurrentMaterial m;
  m.group = {1, vrk1::Oem("Vergütungsstahl")};
  m.base = {"STA045", "C45E", "1.1191", 1,   700,  490,
            210000,   16,     40,       0.3, 7.85, vrk1::Oem("vergütet, Ø 16 .. 40 mm"),
            ""};
  m.fatigue = {"STA045", 590, 340, 280, 350, 210, 490, 580, 340, ""};
  m.hasFatigue = true;
  m.hasChem = true;
  const double minPct[] = {0.42, 0, 0.5, 0, 0, 0, 0, 0};
  const double maxPct[] = {0.50, 0.4, 0.8, 0.03, 0.035, 0.4, 0.1, 0.4};
  for (int k = 0; k < 8; ++k) m.chem.minPct[k] = minPct[k], m.chem.maxPct[k] = maxPct[k];
  m.hasComp = true;
  m.comp.designation[0] = "C45E";
  m.comp.designation[1] = "1.1191";
  m.comp.designation[3] = "Ck45";
  m.comp.designation[5] = "XC45";
  m.comp.designation[12] = "1045";
  m.thickness = 40;
  return m;
}

}  // namespace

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
  bool dialogs = false;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "dialogs") {
      dialogs = true;
    } else if (std::string(argv[i]) == "psi") {
      settings.numbers.UnitSystem = 1;
    } else {
      kinds.push_back(std::atoi(argv[i]));
    }
  }
  if (kinds.empty() && !dialogs) kinds = {1, 4, 5, 9, 10, 11};

  settings.plotWidth = 960;
  settings.plotHeight = 720;
  settings.graphicsFont = "Arial";
  // The layer colours a configuration would give on the white background: grey axes,
  // navy curves and text, green bending, blue torsion, red operating point.
  settings.pens[17] = {15, 1};
  settings.pens[18] = {5, 2};
  settings.pens[19] = {8, 2};
  settings.pens[20] = {1, 2};
  settings.pens[21] = {3, 2};

  CommandFlags flags;
  ConsolePromptBackend console(std::cerr);
  Prompts prompts(console, flags, settings.numbers);
  TFkorvgra window(settings, flags);
  window.InitPlotArea();
  DrawingLayer layer(settings, flags, console);
  layer.RegisterDevice(CadDeviceNumber::kScreen,
                       std::make_unique<ScreenDevice>(window.Plot(), settings, flags, console));
  layer.SetJob({.projectName = "welle.vrk"});

  CurrentMaterial material = Steel();
  RemarksList remarks;
  const StressInput stress{150, 100, kLoadBending};
  DiagramLimits limits;
  const std::array<std::string, 3> textLines = {"Welle 3", "", ""};
  DiagramSheet sheet(layer, {material, remarks, stress, limits, textLines}, settings, prompts,
                     flags);
  bool ok = true;
  for (int kind : kinds) {
    flags.AbortFlag = false;
    if (!sheet.DrawDiagram(kind, kScreenDevice, true)) {
      std::cerr << "diagram " << kind << " was not drawn\n";
      ok = false;
      continue;
    }
    const std::string name = folder + "/diagram_" + std::to_string(kind) + ".png";
    if (!window.Area().RenderImage().save(QString::fromStdString(name))) {
      std::cerr << "cannot write " << name << "\n";
      ok = false;
    }
  }
  if (dialogs) {
    StressInput input = stress;
    TForm_vrk1sigma stressDialog(nullptr, input, settings.numbers, flags, {});
    stressDialog.show();
    ok = stressDialog.grab().save(QString::fromStdString(folder + "/stress_dialog.png")) && ok;
    TEinDiagramLimits limitsDialog(nullptr, limits, flags, settings.numbers, {});
    AxisRequest request{
        "Sig.m [MPa]", "Sig.D [MPa]", " Smith-Diagramm Zug/Druck (d=40mm)", 0, -280, 490, 490};
    limitsDialog.SetDiagram(request, ComputeAxisRanges(0, -280, 490, 490));
    limitsDialog.show();
    ok = limitsDialog.grab().save(QString::fromStdString(folder + "/limits_dialog.png")) && ok;
  }
  return ok ? 0 : 1;
}
