#include "app/project_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "material/material_database.h"
#include "support/every_fault.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/posix_file_system.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using A = ScriptedAnswer;

class ProjectCommandsTest : public ::testing::Test {
 protected:
  ProjectCommandsTest() {
    state.DataFolder = folder.String();
    state.ProgramFolder = folder.String();
  }

  vrk1::testing::TempFolder folder;
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  std::vector<std::string> selected;
  bool found = true;  // what the selector answers
  ProjectCommands projects{state, settings, prompts, [this](const std::string& ident) {
                             selected.push_back(ident);
                             return found ? Outcome::Done() : Outcome::Failed({}, kNoSuchMaterial);
                           }};
};

// A material selected before the project was read, with its rows and values.
CurrentMaterial EarlierMaterial() {
  CurrentMaterial m;
  m.group.groupNo = m.base.groupNo = 5;
  m.base.identCode = m.fatigue.identCode = m.chem.identCode = m.comp.identCode = "A10";
  m.base.name = "C45";
  m.base.e = 210000;
  m.baseRecNo = 3;
  m.fatigueRecNo = 2;
  m.hasFatigue = true;
  return m;
}

TEST_F(ProjectCommandsTest, SavingAsNameWritesIntoTheDataFolder) {
  EXPECT_TRUE(projects.WriteProject("probe", false));
  EXPECT_TRUE(std::filesystem::exists(folder / "probe.vrk"));
  EXPECT_EQ(ProjectFilePath("/d", "probe"), "/d/probe.vrk");
  EXPECT_EQ(ProjectFilePath("/d", "x/probe.edi"), "x/probe.edi");
}

TEST_F(ProjectCommandsTest, ExistingFileIsReplacedOnlyAfterAsking) {
  ASSERT_TRUE(projects.WriteProject("probe", false));
  backend.Queue(A::YesNo(false));
  EXPECT_FALSE(projects.WriteProject("probe", false));
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Events().back().text,
            folder / "probe.vrk" + Utf8ToCp1252(" existiert bereits.   Überschreiben ?"));
  state.flags.AbortFlag = false;
  backend.Queue(A::YesNo(true));
  EXPECT_TRUE(projects.WriteProject("probe", false));
  EXPECT_TRUE(projects.WriteProject("probe", true));  // File "Save": no question
  ASSERT_TRUE(projects.WriteProject("aktuell", false));
  EXPECT_TRUE(projects.WriteProject("aktuell", false));  // "aktuell" is replaced silently
  EXPECT_TRUE(backend.AllAnswered());
}

TEST_F(ProjectCommandsTest, FileInAMissingFolderNamesTheFolder) {
  EXPECT_FALSE(projects.WriteProject("/kein/ordner/x.vrk", true));
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages().back(),
            "Der Ordner \"/kein/ordner\" existiert nicht: x.vrk wurde nicht gespeichert !");
}

TEST_F(ProjectCommandsTest, ArchiveModeWritesOnlyAktuellForCommandLineProjects) {
  state.LoadedFromCommandLine = true;
  settings.archiveMode = true;
  EXPECT_FALSE(projects.WriteProject("probe", true));
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(std::filesystem::exists(folder / "probe.vrk"));
  EXPECT_TRUE(projects.WriteProject("aktuell", true));
}

TEST_F(ProjectCommandsTest, SaveDialogChoosesFolderAndName) {
  std::filesystem::create_directories(folder / "sub");
  backend.Queue(A::File(folder / "sub/welle"));
  EXPECT_TRUE(projects.WriteProject(std::nullopt, false));
  EXPECT_EQ(state.DataFolder, folder / "sub");
  EXPECT_EQ(state.ProjectName, "welle");
  EXPECT_TRUE(std::filesystem::exists(folder / "sub/welle.vrk"));
  backend.Queue(A::Cancel());
  EXPECT_FALSE(projects.WriteProject(std::nullopt, false));
  EXPECT_TRUE(state.flags.AbortFlag);
}

TEST_F(ProjectCommandsTest, ReadingRestoresTheWorkAndSelectsTheMaterial) {
  state.TextLines = {"eins", "zwei", "drei"};
  state.material.base.identCode = "STA045";
  state.material.group.groupNo = 3;
  state.material.thickness = 40;
  state.stress = {150, 80, 3};
  ASSERT_TRUE(projects.WriteProject("welle", false));
  ProgramState fresh;
  fresh.material.group.groupNo = 3;
  std::swap(state, fresh);
  state.DataFolder = folder.String();
  EXPECT_TRUE(projects.ReadProject(folder / "welle.vrk"));
  EXPECT_EQ(selected, std::vector<std::string>{"STA045"});
  EXPECT_EQ(state.TextLines[2], "drei");
  EXPECT_EQ(state.stress.amplitude, 80);
  EXPECT_EQ(state.stress.loadCase, 3);
  EXPECT_EQ(state.material.thickness, 40);
}

TEST_F(ProjectCommandsTest, MaterialMissingFromTheCatalogueLeavesOnlyItsCodeMarkedInvalid) {
  state.material.base.identCode = "ZZ99";
  state.stress = {150, 80, 2};
  state.material.thickness = 40;
  ASSERT_TRUE(projects.WriteProject("fehlt", false));
  const std::string written = *platform::ReadWholeFile(folder / "fehlt.vrk");
  state.material = EarlierMaterial();
  state.remarks.Add("Bemerkung zum alten Werkstoff");
  state.stress = {};
  found = false;
  EXPECT_TRUE(projects.ReadProject(folder / "fehlt.vrk"));  // the rest of the project is read
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"Ident Code ZZ99 nicht gefunden !"});
  ASSERT_EQ(state.remarks.Count(), 1);
  EXPECT_EQ(state.remarks.At(1), "Ident Code ZZ99 nicht gefunden !");
  const CurrentMaterial& m = state.material;
  EXPECT_TRUE(m.materialInvalid);
  for (const std::string* code :
       {&m.base.identCode, &m.fatigue.identCode, &m.chem.identCode, &m.comp.identCode}) {
    EXPECT_EQ(*code, "ZZ99");
  }
  EXPECT_EQ(m.base.name, "");
  EXPECT_EQ(m.base.e, 0);
  EXPECT_EQ(m.group.groupNo, 0);
  EXPECT_EQ(m.baseRecNo, 0);
  EXPECT_EQ(m.fatigueRecNo, 0);
  EXPECT_FALSE(m.hasFatigue);
  EXPECT_EQ(m.thickness, 40);
  EXPECT_EQ(state.stress.meanStress, 150);
  // Saved again, the project is what it was, not a project of the earlier material.
  ASSERT_TRUE(projects.WriteProject("fehlt", true));
  EXPECT_EQ(*platform::ReadWholeFile(folder / "fehlt.vrk"), written);
}

TEST_F(ProjectCommandsTest, SelectorThatReportedItsOwnFailureGetsNoSecondMessage) {
  state.material.base.identCode = "A10";
  ASSERT_TRUE(projects.WriteProject("p", false));
  state.material = EarlierMaterial();
  ProjectCommands withoutTables(state, settings, prompts, [this](const std::string&) {
    return prompts.Fail("keine Werkstoffdatenbank");
  });
  EXPECT_TRUE(withoutTables.ReadProject(folder / "p.vrk"));
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{"keine Werkstoffdatenbank"});
  EXPECT_TRUE(state.material.materialInvalid);
  EXPECT_EQ(state.material.base.name, "");
  EXPECT_EQ(state.material.base.identCode, "A10");
}

TEST_F(ProjectCommandsTest, ProjectWithoutMaterialLeavesNoneCurrent) {
  ASSERT_TRUE(projects.WriteProject("leer", false));
  state.material = EarlierMaterial();
  EXPECT_TRUE(projects.ReadProject(folder / "leer.vrk"));
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(state.material.base.identCode, "");
  EXPECT_EQ(state.material.base.name, "");
  EXPECT_EQ(state.material.baseRecNo, 0);
  EXPECT_FALSE(state.material.materialInvalid);
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(ProjectCommandsTest, UnreadableProjectSetsAbort) {
  std::ofstream(folder / "x.vrk") << "Hallo\n";
  EXPECT_FALSE(projects.ReadProject(folder / "x.vrk"));
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(projects.ReadProject(folder / "fehlt.vrk"));
}

TEST_F(ProjectCommandsTest, RecentFilesSurviveARestart) {
  projects.AddRecentFile("a");
  projects.AddRecentFile("b");
  projects.WriteRecentFiles();
  EXPECT_EQ(*platform::ReadWholeFile(folder / "vrk1.cff"), "vrk1 Session " + folder.String() +
                                                               "\r\n" + folder / "b.vrk" + "\r\n" +
                                                               folder / "a.vrk" + "\r\n\r\n\r\n");
  ProjectCommands again(state, settings, prompts, {});
  again.ReadRecentFiles();
  EXPECT_EQ(again.Recent().Entries(), projects.Recent().Entries());
}

TEST_F(ProjectCommandsTest, OpeningARecentFileMovesItFirst) {
  ASSERT_TRUE(projects.WriteProject("alt", false));
  projects.AddRecentFile("alt");
  projects.AddRecentFile("neu");
  state.DataChanged = true;
  EXPECT_TRUE(projects.OpenRecentFile(2));
  EXPECT_EQ(projects.Recent().Entry(1), folder / "alt.vrk");
  EXPECT_EQ(state.ProjectName, "alt");
  EXPECT_FALSE(state.DataChanged);
}

// The user's change log and drawing information, as typed.
void TypeChangeLog(ChangeLog& log) {
  log.Reset("01.12.2026");
  ASSERT_TRUE(log.AddEntry("02.12.2026"));
  log.Entry(1) = {Oem("Maß geändert"), "02.12.2026", "MK", "Bohrung 12 statt 10\nSiehe Blatt 2"};
  ASSERT_TRUE(log.AddEntry("03.12.2026"));
  log.Entry(2).text = "Werkstoff";
  log.Drawing().replaces = "Z-100";
  log.Drawing().approvals[1].name = Oem("Jürgens");
}

TEST_F(ProjectCommandsTest, ChangeLogSurvivesSavingAndReopening) {
  TypeChangeLog(state.changeLog);
  const ChangeLog typed = state.changeLog;
  ASSERT_TRUE(projects.WriteProject("probe", false));
  ASSERT_TRUE(std::filesystem::exists(folder / "probe.chg"));
  const std::string projectText = *platform::ReadWholeFile(folder / "probe.vrk");
  EXPECT_EQ(projectText.find("Z-100"), std::string::npos);  // the project file stays as it was

  state.changeLog.Reset("24.12.2026");
  ASSERT_TRUE(projects.ReadProject(folder / "probe.vrk"));
  EXPECT_EQ(state.changeLog, typed);

  // Emptied again, the log is written empty rather than left as it was.
  state.changeLog.Reset("24.12.2026");
  ASSERT_TRUE(projects.WriteProject("probe", true));
  ASSERT_TRUE(projects.ReadProject(folder / "probe.vrk"));
  EXPECT_EQ(state.changeLog.ChangeCount(), 0);
  EXPECT_TRUE(backend.Messages().empty());
}

// Every call of a save that could change the disk fails or stops once: the project and
// its change log are each their old text or their new one, never a mix, and a failure
// is reported.
TEST_F(ProjectCommandsTest, EveryFaultWhileSavingLeavesEachFileOldOrNew) {
  const std::string project = folder / "probe.vrk", log = folder / "probe.chg";
  const auto saveOld = [&] {
    state.TextLines[0] = "Welle alt";
    TypeChangeLog(state.changeLog);
    ASSERT_TRUE(projects.WriteProject("probe", true));
  };
  const auto makeNew = [&] {
    state.TextLines[0] = "Welle neu";
    state.changeLog.Entry(2).text = "Neu";
  };
  saveOld();
  const std::string oldProject = *platform::ReadWholeFile(project);
  const std::string oldLog = *platform::ReadWholeFile(log);
  makeNew();
  ASSERT_TRUE(projects.WriteProject("probe", true));
  const std::string newProject = *platform::ReadWholeFile(project);
  const std::string newLog = *platform::ReadWholeFile(log);
  ASSERT_NE(oldProject, newProject);
  ASSERT_NE(oldLog, newLog);

  platform::PosixFileSystem disk;
  vrk1::testing::ForEveryFault(disk, [&](platform::FaultFileSystem& files,
                                         vrk1::testing::Fault fault, const std::string& where) {
    saveOld();
    makeNew();
    state.flags.AbortFlag = false;
    ProjectCommands faulty(
        state, settings, prompts, [](const std::string&) { return Outcome::Done(); }, files);
    const bool saved = faulty.WriteProject("probe", true);
    const std::string nowProject = platform::ReadWholeFile(project).value_or("(none)");
    const std::string nowLog = platform::ReadWholeFile(log).value_or("(none)");
    EXPECT_TRUE(nowProject == oldProject || nowProject == newProject) << where;
    EXPECT_TRUE(nowLog == oldLog || nowLog == newLog) << where;
    if (!files.Struck()) {
      EXPECT_TRUE(saved && nowProject == newProject && nowLog == newLog) << where;
    } else if (fault != vrk1::testing::Fault::Crash) {
      EXPECT_FALSE(saved) << where << ": the failure must reach the user";
      EXPECT_TRUE(state.flags.AbortFlag) << where;
    }
  });
}

// The project the user opened through a link is saved to the file the link names, which
// keeps its mode; the change log derived from the name replaces a link in its place.
TEST_F(ProjectCommandsTest, AProjectOpenedThroughALinkIsSavedToItsTarget) {
  namespace fs = std::filesystem;
  ASSERT_TRUE(projects.WriteProject("echt", false));
  TypeChangeLog(state.changeLog);
  ASSERT_TRUE(projects.WriteProject("anderes", false));
  const std::string otherLog = *platform::ReadWholeFile(folder / "anderes.chg");
  fs::permissions(folder / "echt.vrk",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(folder / "echt.vrk", folder / "probe.vrk");
  fs::create_symlink(folder / "anderes.chg", folder / "probe.chg");
  state.changeLog.Entry(2).text = "Neu";
  ASSERT_TRUE(projects.WriteProject("probe", true));
  EXPECT_TRUE(fs::is_symlink(folder / "probe.vrk"));
  EXPECT_EQ(fs::status(folder / "echt.vrk").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(*platform::ReadWholeFile(folder / "echt.vrk"),
            *platform::ReadWholeFile(folder / "anderes.vrk"));
  EXPECT_FALSE(fs::is_symlink(folder / "probe.chg"));
  EXPECT_EQ(*platform::ReadWholeFile(folder / "anderes.chg"), otherLog);
  EXPECT_NE(platform::ReadWholeFile(folder / "probe.chg")->find("Neu"), std::string::npos);
}

TEST_F(ProjectCommandsTest, ProjectWithoutCompanionStartsWithAnEmptyLog) {
  ASSERT_TRUE(projects.WriteProject("ohne", false));
  EXPECT_FALSE(std::filesystem::exists(folder / "ohne.chg"));  // nothing typed, no file
  TypeChangeLog(state.changeLog);
  ASSERT_TRUE(projects.ReadProject(folder / "ohne.vrk"));
  EXPECT_EQ(state.changeLog.ChangeCount(), 0);
  EXPECT_EQ(state.changeLog.Drawing().replaces, "");
  EXPECT_TRUE(state.changeLog.IsUntouched());
}

TEST_F(ProjectCommandsTest, DamagedCompanionIsReportedAndNeverOverwrittenUnread) {
  TypeChangeLog(state.changeLog);
  ASSERT_TRUE(projects.WriteProject("probe", false));
  const std::string whole = *platform::ReadWholeFile(folder / "probe.chg");
  const std::string damaged = whole.substr(0, whole.size() / 2);
  ASSERT_EQ(platform::ReplaceFile(folder / "probe.chg", damaged), 0);

  ASSERT_TRUE(projects.ReadProject(folder / "probe.vrk"));  // the project itself is read
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_NE(backend.Messages()[0].find("probe.chg"), std::string::npos);
  EXPECT_EQ(state.changeLog.ChangeCount(), 0);

  // The user goes on working and saves: the damaged file stays for repair.
  TypeChangeLog(state.changeLog);
  state.flags.AbortFlag = false;
  EXPECT_FALSE(projects.WriteProject("probe", true));
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages().size(), 2u);
  EXPECT_EQ(*platform::ReadWholeFile(folder / "probe.chg"), damaged);

  // Once repaired, it is still not overwritten before it has been read.
  ASSERT_EQ(platform::ReplaceFile(folder / "probe.chg", whole), 0);
  EXPECT_FALSE(projects.WriteProject("probe", true));
  EXPECT_EQ(*platform::ReadWholeFile(folder / "probe.chg"), whole);

  // Saved under another name, the log is written there.
  state.flags.AbortFlag = false;
  EXPECT_TRUE(projects.WriteProject("kopie", false));
  EXPECT_TRUE(std::filesystem::exists(folder / "kopie.chg"));
}

TEST_F(ProjectCommandsTest, DamagedCompanionOfAnotherProjectIsNotOverwritten) {
  ASSERT_EQ(platform::ReplaceFile(folder / "fremd.chg", "keine Aenderungen\r\n"), 0);
  TypeChangeLog(state.changeLog);
  EXPECT_FALSE(projects.WriteProject("fremd", false));
  EXPECT_EQ(*platform::ReadWholeFile(folder / "fremd.chg"), "keine Aenderungen\r\n");
}

}  // namespace
}  // namespace vrk1
