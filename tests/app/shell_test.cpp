#include "app/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
  Shell shell = MakeShell({.readProject = [](const std::string&) { return false; }});
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({"x.vrk", "/I"})), 1);
  Shell without = MakeShell();
  EXPECT_EQ(without.RunCommandLine(ParseCommandLine({"x.vrk", "/CAD1:4"})), 1);
}

TEST_F(ShellTest, BatchCadDrawsTheKindOnTheDeviceWithBatchCadSet) {
  std::vector<std::string> log;
  ShellServices services;
  services.readProject = [&](const std::string& path) {
    log.push_back("read " + path);
    return true;
  };
  services.drawDiagram = [&](int kind, int device) {
    log.push_back("draw " + std::to_string(kind) + " on " + std::to_string(device) +
                  (state.BatchCad ? " batch" : ""));
    return true;
  };
  Shell shell = MakeShell(services);
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({"dir/test.vrk", "/cad1:4"})), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"read dir/test.vrk", "draw 4 on 1 batch"}));
  EXPECT_EQ(state.ProjectName, "dir/test");
  EXPECT_FALSE(state.BatchCad);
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
  backend.Queue(A::YesNo(false));
  shell.AskSaveChanges();
  EXPECT_EQ(backend.Events().back().text, "Bisherige Eingaben verwerfen ?");
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_TRUE(state.DataChanged);

  state.flags.AbortFlag = false;
  backend.Queue(A::YesNo(true));
  shell.AskSaveChanges();
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShellTest, UnsavedProjectAsksToSaveUnderItsPath) {
  std::vector<std::string> written;
  Shell shell = MakeShell({.writeProject = [&](const std::string& path) {
    written.push_back(path);
    return true;
  }});
  shell.FinishStartup();
  state.ProjectName = "welle";
  state.DataChanged = true;
  backend.Queue(A::YesNo(true));
  shell.AskSaveChanges();
  const std::string path = settings.dataFolder + "/welle.vrk";
  EXPECT_EQ(backend.Events().back().text, "Datei speichern (" + path + ") ?");
  EXPECT_EQ(written, std::vector<std::string>{path});
  EXPECT_FALSE(state.DataChanged);

  state.DataChanged = true;
  backend.Queue(A::YesNo(false));
  shell.AskSaveChanges();
  EXPECT_EQ(written.size(), 1u);
  EXPECT_FALSE(state.DataChanged);
  EXPECT_FALSE(state.flags.AbortFlag);
}

TEST_F(ShellTest, ArchiveModeDropsChangesOfCommandLineProjects) {
  Shell shell = MakeShell({.readProject = [](const std::string&) { return true; }});
  settings.archiveMode = true;
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({"a.vrk"})), std::nullopt);
  EXPECT_TRUE(state.LoadedFromCommandLine);
  state.DataChanged = true;
  shell.AskSaveChanges();
  EXPECT_FALSE(state.DataChanged);
  EXPECT_TRUE(backend.Events().empty());
}

TEST_F(ShellTest, CommandLineProjectIsReadSilently) {
  ShellServices services;
  services.readProject = [&](const std::string&) {
    EXPECT_FALSE(state.flags.MessagesEnabled);
    return true;
  };
  Shell shell = MakeShell(services);
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({"a.vrk"})), std::nullopt);
  EXPECT_TRUE(state.flags.MessagesEnabled);
  EXPECT_EQ(shell.ProjectPath(), "a.vrk");
}

TEST_F(ShellTest, TemplateProjectIsReadAndLeavesNoName) {
  std::ofstream(settings.dataFolder + "/null.vrk") << "x";
  std::vector<std::string> read;
  Shell shell = MakeShell({.readProject = [&](const std::string& path) {
    read.push_back(path);
    state.ProjectName = "null";
    state.DataChanged = true;
    return true;
  }});
  shell.FinishStartup();
  EXPECT_EQ(read, std::vector<std::string>{settings.dataFolder + "/null.vrk"});
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_FALSE(state.DataChanged);
}

TEST_F(ShellTest, UserAtStartNamesTheDataSubfolderOrEndsTheProgram) {
  settings.askUserAtStart = true;
  std::filesystem::create_directories(settings.dataFolder + "/meier");
  Shell shell = MakeShell();
  backend.Queue(A::Text("meier"));
  EXPECT_EQ(shell.FinishStartup(), std::nullopt);
  EXPECT_EQ(state.DataFolder, settings.dataFolder + "/meier");
  backend.Queue(A::Cancel());
  EXPECT_EQ(shell.FinishStartup(), 0);
}

TEST_F(ShellTest, ConfigurationIsReadFromTheProgramFolder) {
  state.ProgramFolder = folder.String();
  Shell shell = MakeShell();
  EXPECT_FALSE(shell.ReadSettings());
  EXPECT_TRUE(state.flags.AbortFlag);
  std::ofstream(folder / "vrk1.cfg") << "vrk1 Konfiguration\r\nVersion 8.2\r\n";
  state.flags.AbortFlag = false;
  EXPECT_TRUE(shell.ReadSettings());
  EXPECT_FALSE(state.flags.AbortFlag);
}

TEST_F(ShellTest, ResultGraphicChoosesTheRedrawnKind) {
  Shell shell = MakeShell();
  const std::tuple<int, int, int> cases[] = {{1, 1, 5}, {2, 1, 5}, {3, 1, 10}, {4, 1, 4},
                                             {5, 1, 9}, {0, 1, 5}, {0, 0, 0}};
  for (const auto& [graphic, helpLevel, kind] : cases) {
    settings.ResultGraphic = graphic;
    settings.helpLevel = helpLevel;
    EXPECT_EQ(shell.ResultGraphicKind(), kind) << graphic << "/" << helpLevel;
  }
}

}  // namespace
}  // namespace vrk1
