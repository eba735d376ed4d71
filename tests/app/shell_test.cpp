#include "app/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "util/code_pages.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() { settings.dataFolder = "/data"; }
  Shell MakeShell(ShellServices services = {}) {
    return Shell(state, settings, prompts, std::move(services));
  }

  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
};

TEST_F(ShellTest, StartWithoutParametersHasNoProjectAndPlainTitle) {
  Shell shell = MakeShell();
  EXPECT_EQ(shell.RunCommandLine(ParseCommandLine({})), std::nullopt);
  shell.FinishStartup();
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_EQ(state.DataFolder, "/data");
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
  EXPECT_EQ(backend.Events().back().text, "Datei speichern (/data/welle.vrk) ?");
  EXPECT_EQ(written, std::vector<std::string>{"/data/welle.vrk"});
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
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vrk1-shell-test";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "null.vrk") << "x";
  settings.dataFolder = folder.string();
  std::vector<std::string> read;
  Shell shell = MakeShell({.readProject = [&](const std::string& path) {
    read.push_back(path);
    state.ProjectName = "null";
    state.DataChanged = true;
    return true;
  }});
  shell.FinishStartup();
  EXPECT_EQ(read, std::vector<std::string>{(folder / "null.vrk").string()});
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_FALSE(state.DataChanged);
  std::filesystem::remove_all(folder);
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
