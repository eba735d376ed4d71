// The configuration the program ships (data/vrk1.cfg) as users first see it: every
// diagram drawn on the screen with it reads against its background, the load cases,
// operating point, grid and text column have colours of their own, and CAD files carry
// Windows code page texts.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/configuration_file.h"
#include "diagrams/diagram_sheet.h"
#include "diagrams/smith_example_material.h"
#include "graphics/cad_pens.h"
#include "graphics/drawing_layer.h"
#include "graphics/plot_colours.h"
#include "graphics/plot_model.h"
#include "graphics/screen_device.h"
#include "util/prompts.h"
#include "util/remarks_list.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

Settings ShippedSettings() {
  std::ifstream in(VRK1_SOURCE_DIR "/data/vrk1.cfg", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Settings settings;
  ParseConfiguration(text.str(), settings, ".");
  return settings;
}

// The window colour a pen gets on the screen.
int ScreenColourOfPen(int pen, const Settings& settings) {
  return GetColorTurbo(ScreenPenOf(pen, settings).cadColour);
}

TEST(ShippedConfigurationTest, EveryColourOfEveryDiagramReadsOnTheBackground) {
  Settings settings = ShippedSettings();
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts(backend, flags, settings.numbers);
  PlotModel plot;
  plot.ApplySettings(settings);
  DrawingLayer layer(settings, flags, backend);
  layer.RegisterDevice(CadDeviceNumber::kScreen,
                       std::make_unique<ScreenDevice>(plot, settings, flags, backend));
  layer.SetJob({.projectName = "welle.vrk"});
  CurrentMaterial material = testing::SmithExampleMaterial();
  RemarksList remarks;
  const StressInput stress{150, 100, kLoadBending};
  DiagramLimits limits;
  const std::array<std::string, 3> textLines{"Welle 3", "", ""};
  DiagramSheet sheet(layer, {material, remarks, stress, limits, textLines}, settings, prompts);

  const Rgb background = RgbFromWindowsColour(settings.backgroundColour);
  std::set<int> used;
  for (int kind = 1; kind <= 12; ++kind) {
    ASSERT_TRUE(sheet.DrawDiagram(DiagramKindFromNumber(kind).value(), kScreenDevice, false))
        << kind;
    for (const std::string& record : plot.List().Lines()) {
      if (record.starts_with("8;")) used.insert(std::stoi(record.substr(2)));
    }
  }
  ASSERT_GE(used.size(), 5u);
  for (int colour : used) {
    EXPECT_GE(ContrastRatio(PaletteColour(colour), background), 3.0)
        << "colour " << colour << " on background " << std::hex << background;
  }
}

TEST(ShippedConfigurationTest, LoadCasesOperatingPointGridAndTextColumnHaveTheirOwnColours) {
  const Settings settings = ShippedSettings();
  // 19 tension/compression and the text column, 21 bending, 18 torsion, 20 operating
  // point, 17 axes and grid.
  std::set<int> colours;
  for (int pen : {17, 18, 19, 20, 21}) colours.insert(ScreenColourOfPen(pen, settings));
  EXPECT_EQ(colours.size(), 5u);
}

TEST(ShippedConfigurationTest, CadTextsAreInTheWindowsCodePageWhileTheStartUpDefaultStays) {
  EXPECT_EQ(ShippedSettings().numbers.CadTextType, 2);
  EXPECT_EQ(Settings{}.numbers.CadTextType, 1);
}

}  // namespace
}  // namespace vrk1
