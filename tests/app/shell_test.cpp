#include "app/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbf/engine_errors.h"
#include "material/material_database.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    for (std::string* f : {&settings.cadFolder, &settings.dbfFolder, &settings.tempFolder,
                           &settings.ediFolder, &settings.pltFolder}) {
      *f = folder.String();
    }
    settings.dataFolder = folder / "data";
    std::filesystem::create_directories(settings.dataFolder);
    state.StartFolder = folder.String();
  }
  Shell MakeShell(ShellServices services = {}) {
    return Shell(state, settings, prompts, std::move(services));
  }

  vrk1::testing::TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
};

TEST_F(ShellTest, StartWithoutParametersHasNoProjectAndPlainTitle) {
  Shell shell = MakeShell();
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({})), std::nullopt);
  EXPECT_EQ(shell.FinishStartup(), std::nullopt);
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_EQ(state.DataFolder, settings.dataFolder);
  EXPECT_EQ(shell.WindowTitle(), "VRK1  -  Werkstoffdatenbank");
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(ShellTest, NameWithoutExtensionEndsWithMessageAndCodeZero) {
  Shell shell = MakeShell();
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({"test"})), 0);
  EXPECT_EQ(backend.Messages(),
            std::vector<std::string>{Utf8ToCp1252("Erweiterung .vrk muß mit angegeben werden")});
}

TEST_F(ShellTest, BatchFailsWithCodeOneWhenTheProjectCannotBeRead) {
  Shell shell = MakeShell();
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "fehlt.vrk", "/I"})), 1);
  std::ofstream(folder / "kaputt.vrk") << "kein Projekt\r\n";
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "kaputt.vrk", "/CAD1:4"})), 1);
}

TEST_F(ShellTest, BatchCadReadsTheProjectAndDrawsTheKindOnTheDevice) {
  std::vector<std::string> log;
  ShellServices services;
  services.selectMaterial = [&](const std::string& ident) {
    log.push_back("select " + ident);
    return Outcome::Done();
  };
  services.drawDiagram = [&](DiagramKind kind, int device) {
    log.push_back("draw " + std::to_string(DiagramNumber(kind)) + " on " + std::to_string(device) +
                  (state.BatchCad ? " batch" : ""));
    return Outcome::Done();
  };
  Shell shell = MakeShell(services);
  state.material.base.identCode = "STA045";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "test.vrk"));
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "test.vrk", "/cad1:4"})), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"select STA045", "draw 4 on 1 batch"}));
  EXPECT_EQ(state.ProjectName, folder / "test");
  EXPECT_FALSE(state.BatchCad);
}

TEST_F(ShellTest, BatchEndsWithCodeOneWhenNoFileWasWritten) {
  std::vector<std::string> drawn;
  bool draws = false;
  Shell shell = MakeShell({.selectMaterial = [](const std::string&) { return Outcome::Done(); },
                           .drawDiagram =
                               [&](DiagramKind kind, int device) {
                                 drawn.push_back(std::to_string(device) + ":" +
                                                 std::to_string(DiagramNumber(kind)));
                                 return draws ? Outcome::Done() : Outcome::Failed();
                               }});
  state.material.base.identCode = "STA045";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "p.vrk"));
  const std::pair<const char*, int> cases[] = {
      {"/CAD3:4", 1}, {"/CAD4:4", 1}, {"/CAD1:14", 1}, {"/CAD1:0", 1}, {"/CAD1:4", 1}};
  for (const auto& [mode, code] : cases) {
    EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk", mode})), code) << mode;
  }
  EXPECT_EQ(drawn, std::vector<std::string>{"1:4"});  // refused modes draw nothing
  draws = true;
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk", "/cad5:12"})), 0);
}

TEST_F(ShellTest, BatchRefusesAProjectWithoutIdentCode) {
  int draws = 0;
  Shell shell = MakeShell({.drawDiagram = [&](DiagramKind, int) {
    ++draws;
    return Outcome::Done();
  }});
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "p.vrk"));
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk", "/CAD1:4"})), 1);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"Ident-Code fehlt"});
}

TEST_F(ShellTest, BatchEndsWithCodeOneAtOnceWhenTheMaterialIsNotInTheCatalogue) {
  int draws = 0;
  Shell shell = MakeShell(
      {.selectMaterial = [](const std::string&) { return Outcome::Failed({}, kNoSuchMaterial); },
       .drawDiagram =
           [&](DiagramKind, int) {
             ++draws;
             return Outcome::Done();
           }});
  state.material.base.identCode = "ZZ99";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "p.vrk"));
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk", "/CAD1:4"})), 1);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"Ident Code ZZ99 nicht gefunden !"});
}

TEST_F(ShellTest, CommandLineProjectWithMissingMaterialKeepsTheRemarkThroughStartup) {
  Shell shell = MakeShell(
      {.selectMaterial = [](const std::string&) { return Outcome::Failed({}, kNoSuchMaterial); }});
  state.material.base.identCode = "ZZ99";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "p.vrk"));
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk"})), std::nullopt);
  EXPECT_EQ(shell.FinishStartup(), std::nullopt);
  EXPECT_TRUE(backend.Messages().empty());  // read without messages
  EXPECT_TRUE(state.material.materialInvalid);
  ASSERT_EQ(state.remarks.Count(), 1);
  EXPECT_EQ(state.remarks.At(1), "Ident Code ZZ99 nicht gefunden !");
}

// The project is read silently; a damaged catalogue behind it must still be reported by
// the program's top, where the error arrives.
TEST_F(ShellTest, AnEngineErrorWhileReadingTheCommandLineProjectCanStillBeShown) {
  Shell shell = MakeShell({.selectMaterial = [](const std::string&) -> Outcome {
    throw dbf::ERodizError(211, "Fehler Nr. 211 (Unzulässige Feldangabe)");
  }});
  state.material.base.identCode = "VER-09";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "p.vrk"));
  EXPECT_THROW(shell.RunCommandLine(ParseCommandLine({folder / "p.vrk"})), dbf::ERodizError);
  prompts.ErrorMessage("Fehler Nr. 211");
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"Fehler Nr. 211"});
}

TEST_F(ShellTest, UnreadableCommandLineProjectIsNeverOverwritten) {
  Shell shell = MakeShell();
  std::ofstream(folder / "kaputt.vrk") << "Notizen des Benutzers\n";
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "kaputt.vrk"})), 0);
  std::ifstream in(folder / "kaputt.vrk");
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "Notizen des Benutzers");
  EXPECT_EQ(backend.Messages().back(),
            "Projektdatei kann nicht gelesen werden: " + folder / "kaputt.vrk");
}

TEST_F(ShellTest, TitleFollowsTheProjectName) {
  Shell shell = MakeShell();
  const std::pair<const char*, const char*> cases[] = {
      {"", "VRK1  -  Werkstoffdatenbank"},
      {"welle", "VRK1  -  Werkstoffdatenbank  -  welle.vrk"},
      {"welle.edi", "VRK1  -  Werkstoffdatenbank  -  welle.edi"}};
  for (const auto& [name, title] : cases) {
    state.ProjectName = name;
    EXPECT_EQ(shell.WindowTitle(), title);
  }
}

TEST_F(ShellTest, UnsavedInputWithoutProjectAsksToDiscard) {
  Shell shell = MakeShell();
  state.DataChanged = true;
  backend.Queue(A::Button(1));
  EXPECT_TRUE(shell.AskSaveChanges().IsCancelled());
  EXPECT_EQ(backend.Events().back().text, "Bisherige Eingaben verwerfen ?");
  EXPECT_TRUE(state.DataChanged);

  backend.Queue(A::Button(0));
  EXPECT_TRUE(shell.AskSaveChanges());
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShellTest, UnsavedInputWithoutProjectMayBeSavedUnderANameInstead) {
  Shell shell = MakeShell();
  ASSERT_EQ(shell.FinishStartup(), std::nullopt);
  state.DataChanged = true;
  state.NewWorkFrom = "welle.vrk";
  EXPECT_EQ(shell.WindowTitle(), "VRK1  -  Werkstoffdatenbank  -  (neu, aus welle.vrk)");
  const std::string path = settings.dataFolder + "/neu.vrk";
  backend.Queue(A::Button(2));
  backend.Queue(A::File(settings.dataFolder + "/neu"));
  EXPECT_TRUE(shell.AskSaveChanges());
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(state.ProjectName, "neu");
  EXPECT_EQ(shell.WindowTitle(), "VRK1  -  Werkstoffdatenbank  -  neu.vrk");
}

TEST_F(ShellTest, UnsavedProjectAsksToSaveUnderItsPath) {
  Shell shell = MakeShell();
  ASSERT_EQ(shell.FinishStartup(), std::nullopt);
  state.ProjectName = "welle";
  state.DataChanged = true;
  state.stress.meanStress = 150;
  backend.Queue(A::YesNo(true));
  EXPECT_TRUE(shell.AskSaveChanges());
  const std::string path = settings.dataFolder + "/welle.vrk";
  EXPECT_EQ(backend.Events().back().text, "Datei speichern (" + path + ") ?");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(state.DataChanged);

  std::filesystem::remove(path);
  state.DataChanged = true;
  backend.Queue(A::YesNo(false));
  EXPECT_TRUE(shell.AskSaveChanges());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShellTest, ArchiveModeDropsChangesOfCommandLineProjects) {
  Shell shell = MakeShell();
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "a.vrk"));
  settings.archiveMode = true;
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "a.vrk"})), std::nullopt);
  EXPECT_TRUE(state.LoadedFromCommandLine);
  state.DataChanged = true;
  EXPECT_TRUE(shell.AskSaveChanges());
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(ShellTest, CommandLineProjectIsReadSilentlyAndAMissingOneCreated) {
  Shell shell = MakeShell({.selectMaterial = [&](const std::string&) {
    EXPECT_FALSE(state.flags.MessagesEnabled);
    return Outcome::Done();
  }});
  state.material.base.identCode = "X1";
  ASSERT_TRUE(shell.Projects().CreateEmptyProject(folder / "a.vrk"));
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "a.vrk"})), std::nullopt);
  EXPECT_TRUE(state.flags.MessagesEnabled);
  EXPECT_EQ(shell.ProjectPath(), folder / "a.vrk");

  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({folder / "neu.vrk"})), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(folder / "neu.vrk"));
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(ShellTest, TemplateProjectIsReadAndLeavesNoName) {
  state.stress.meanStress = 77;
  {
    Shell writer = MakeShell();
    state.DataFolder = settings.dataFolder;
    ASSERT_TRUE(writer.Projects().WriteProject("null", false));
  }
  state.stress.meanStress = 0;
  Shell shell = MakeShell({.selectMaterial = [](const std::string&) { return Outcome::Done(); }});
  state.DataChanged = true;
  EXPECT_EQ(shell.FinishStartup(), std::nullopt);
  EXPECT_EQ(state.stress.meanStress, 77);
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShellTest, ResultGraphicChoosesTheRedrawnKind) {
  Shell shell = MakeShell();
  const std::tuple<int, int, int> cases[] = {{1, 1, 5}, {2, 1, 5}, {3, 1, 10}, {4, 1, 4},
                                             {5, 1, 9}, {0, 1, 5}, {0, 0, 0}};
  for (const auto& [graphic, helpLevel, kind] : cases) {
    settings.ResultGraphic = graphic;
    settings.helpLevel = helpLevel;
    EXPECT_EQ(shell.ResultGraphicKind(), DiagramKindFromNumber(kind))
        << graphic << "/" << helpLevel;
  }
}

}  // namespace
}  // namespace vrk1
