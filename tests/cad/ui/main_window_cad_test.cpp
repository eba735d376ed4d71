// The main window's CAD menu: every item draws its diagram kind on the device the user
// chooses, and the chosen device writes its file.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/config_dialog.h"
#include "app/ui/main_window.h"
#include "graphics/drawing_layer.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;
using Draws = std::vector<std::pair<int, int>>;

TEST(MainWindowCadTest, CadItemsDrawTheirKindsOnTheChosenDevice) {
  Draws draws;
  ShellServices services;
  services.drawDiagram = [&draws](DiagramKind kind, int device) {
    draws.emplace_back(DiagramNumber(kind), device);
    return Outcome::Done();
  };
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Shell shell{state, settings, prompts, services};
  Thh window{state, settings, prompts, shell};
  const std::pair<const char*, int> items[] = {
      {"mi_cadQuick", 5},        {"mi_cadSpannungsDehnungsDiag", 4},
      {"mi_cadrmd", 11},         {"mi_cadred", 12},
      {"mi_cadSmith", 9},        {"mi_cadSmithZugDruck", 1},
      {"mi_cadSmithBiegung", 2}, {"mi_cadSmithTorsion", 3},
      {"mi_cadHaigh", 10},       {"mi_cadHaighZugDruck", 6},
      {"mi_cadHaighBiegung", 7}, {"mi_cadHaighTorsion", 8},
      {"mi_cadBauteilHaigh", 13}};
  Draws expected;
  for (const auto& [name, kind] : items) {
    EXPECT_TRUE(window.Menu().Action(name)->isEnabled()) << name;
    window.Menu().Action(name)->trigger();
    expected.emplace_back(kind, 0);
  }
  EXPECT_EQ(draws, expected);
}

// The window over a scratch folder, with a material that has every fatigue value.
class CadWindowTest : public ::testing::Test {
 protected:
  CadWindowTest() {
    settings.tempFolder = folder.String();
    settings.runFolder = settings.tempFolder;
    state.material.base.re = 400;
    state.material.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  }

  testing::TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Shell shell{state, settings, prompts, {}};
  Thh window{state, settings, prompts, shell};
};

TEST_F(CadWindowTest, SmithDiagramWrittenOnEveryFileDevice) {
  for (const auto& [choice, extension] :
       {std::pair{1, "dxf"}, {2, "igs"}, {5, "txt"}, {6, "svg"}, {7, "pdf"}}) {
    backend.Queue(A::Choice(choice));
    backend.Queue(A::File(folder / "smith"));
    window.Menu().Action("mi_cadSmithZugDruck")->trigger();
    EXPECT_TRUE(backend.AllAnswered());
    const std::string file = folder / (std::string("smith.") + extension);
    EXPECT_TRUE(std::filesystem::exists(file)) << extension;
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Datei " + file + " geschrieben");
  }
  EXPECT_EQ(window.Drawing().Device(), 7);
  EXPECT_TRUE(backend.Messages().empty());

  // Cancelled: nothing is said, and the status bar no longer names the last file.
  backend.Queue(A::Cancel());
  window.Menu().Action("mi_cadSmithZugDruck")->trigger();
  EXPECT_EQ(window.statusBar()->currentMessage(), "");
  EXPECT_TRUE(backend.Messages().empty());

  // A file that cannot be created is said once, in the message where it failed.
  const std::string unwritable = folder / "fehlt/smith.dxf";
  backend.Queue(A::Choice(1));
  backend.Queue(A::File(unwritable));
  window.Menu().Action("mi_cadSmithZugDruck")->trigger();
  EXPECT_EQ(window.statusBar()->currentMessage(), "");
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"file write error"});
}

TEST_F(CadWindowTest, ExportDialogsProposeTheProjectAsTheChosenTypeInTheCadFolder) {
  settings.cadFolder = folder / "cad";
  std::filesystem::create_directory(settings.cadFolder);
  // The project as it was named on the command line: with a folder and its extension.
  state.ProjectName = folder / "projekte/welle.vrk";
  const auto proposed = [this] { return backend.Events().back(); };

  backend.Queue(A::Choice(6));  // SVG
  backend.Queue(A::File(folder / "cad/welle"));
  window.Menu().Action("mi_cadHaighBiegung")->trigger();
  EXPECT_EQ(proposed().folder, settings.cadFolder);
  EXPECT_EQ(proposed().preset, "welle.svg");
  EXPECT_EQ(proposed().text, "SVG (*.svg)");  // the filter
  EXPECT_TRUE(std::filesystem::exists(folder / "cad/welle.svg"));

  // Enter on a name of another type writes the chosen type, never an SVG named ".vrk".
  backend.Queue(A::Choice(6));
  backend.Queue(A::File(folder / "cad/welle.vrk"));
  window.Menu().Action("mi_cadHaighBiegung")->trigger();
  EXPECT_TRUE(std::filesystem::exists(folder / "cad/welle.vrk.svg"));
  EXPECT_FALSE(std::filesystem::exists(folder / "cad/welle.vrk"));

  // The diagram's values: the same name as CSV, in the same folder.
  window.ShowDiagram(DiagramKind::HaighBending);
  backend.Queue(A::File(folder / "cad/werte"));
  window.Menu().Action("mi_cadDiagrammwerte")->trigger();
  EXPECT_EQ(proposed().folder, settings.cadFolder);
  EXPECT_EQ(proposed().preset, "welle.csv");
  EXPECT_EQ(proposed().text, "CSV (*.csv)");
  EXPECT_TRUE(std::filesystem::exists(folder / "cad/werte.csv"));

  // Without a project the drawing's name is proposed.
  state.ProjectName.clear();
  backend.Queue(A::Choice(1));  // DXF
  backend.Queue(A::Cancel());
  window.Menu().Action("mi_cadHaighBiegung")->trigger();
  EXPECT_EQ(proposed().preset, "haigh.dxf");
  EXPECT_EQ(proposed().text, "DXF (*.dxf)");
  EXPECT_TRUE(backend.Messages().empty());
}

}  // namespace
}  // namespace vrk1

namespace vrk1 {
namespace {

TEST(ConfigDialogPlotrunTest, SettingsButtonEditsTheSelectedCommandLine) {
  ProgramState state;
  Settings settings;
  settings.tempFolder = "/t";
  settings.runFolder = settings.tempFolder;
  settings.plotrunCommandLines = {"one", "two", "", "", ""};
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Tconfig dialog(nullptr, settings, {"/nowhere"}, prompts, "/");
  auto* list = dialog.findChild<QListWidget*>("ListBox_plotrun");
  ASSERT_NE(list, nullptr);
  list->setCurrentRow(1);
  testing::WhenModal([](QWidget* modal) {
    modal->findChild<QCheckBox*>("CheckBox_rotate")->click();
    modal->findChild<QPushButton*>("Button_ok")->click();
  });
  dialog.findChild<QPushButton*>("Button_confplotrun")->click();
  EXPECT_EQ(list->item(1)->text().toStdString(), "2  /opt/plotrun/wplotrun /t/plotrun /CHPL /R");
  dialog.Button_okClick();
  EXPECT_EQ(settings.plotrunCommandLines[1], "/opt/plotrun/wplotrun /t/plotrun /CHPL /R");
}

}  // namespace
}  // namespace vrk1
