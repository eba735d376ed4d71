// The main window keeps the user's projects: the save question and "Ja" always name the
// project open now, and names typed with umlauts become valid UTF-8 names on disk.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "app/ui/main_window_fixture.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/scripted_prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class ProjectWindowTest : public vrk1::testing::MainWindowFixture {
 protected:
  ProjectWindowTest() { settings.dataFolder = folder.String(); }
  // The text lines dialog, as the user changes the first line.
  void EnterFirstLine(const char* text) {
    WhenModal([text](QWidget* dialog) {
      dialog->findChild<QLineEdit*>("Edit_bemerk1")->setText(QString::fromUtf8(text));
      dialog->findChild<QPushButton*>("Button_ok")->click();
    });
    window.Menu().Action("mi_EditText")->trigger();
  }
  std::string FirstLineOf(const std::string& path) {
    const auto text = platform::ReadWholeFile(path);
    EXPECT_TRUE(text.has_value()) << path;
    return text ? text->substr(0, text->find("Ident-Code")) : "";
  }
};

TEST_F(ProjectWindowTest, QuitAfterSaveAsAndOpenSavesTheProjectOpenNow) {
  const std::string original = folder / "welle.vrk";
  ASSERT_EQ(window.FormCreate(ParseCommandLine({original})), std::nullopt);
  ASSERT_TRUE(std::filesystem::exists(original));  // created empty under the typed name
  const auto originalText = platform::ReadWholeFile(original);

  backend.Queue(ScriptedAnswer::File(folder / "welle_kopie"));
  window.Menu().Action("mi_FileSaveAs")->trigger();
  backend.Queue(ScriptedAnswer::File(folder / "welle_kopie.vrk"));
  window.Menu().Action("mi_fileOpen")->trigger();
  EnterFirstLine("geänderte Welle");
  ASSERT_TRUE(state.DataChanged);

  window.show();
  backend.Queue(ScriptedAnswer::YesNo(true));
  EXPECT_TRUE(window.close());
  EXPECT_EQ(backend.Events().back().text,
            "Datei speichern (" + (folder / "welle_kopie.vrk") + ") ?");
  EXPECT_NE(FirstLineOf(folder / "welle_kopie.vrk").find(Oem("geänderte Welle")),
            std::string::npos);
  EXPECT_EQ(platform::ReadWholeFile(original), originalText);
}

TEST_F(ProjectWindowTest, SaveOfTheCommandLineProjectWritesItUnderItsTypedName) {
  const std::string original = folder / "welle.vrk";
  ASSERT_EQ(window.FormCreate(ParseCommandLine({original})), std::nullopt);
  EnterFirstLine("zweite Fassung");
  window.show();
  backend.Queue(ScriptedAnswer::YesNo(true));
  EXPECT_TRUE(window.close());
  EXPECT_EQ(backend.Events().back().text, "Datei speichern (" + original + ") ?");
  EXPECT_NE(FirstLineOf(original).find("zweite Fassung"), std::string::npos);
}

TEST_F(ProjectWindowTest, NameTypedWithUmlautsIsAUtf8NameOnDiskAndOpensAgain) {
  ASSERT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt);
  state.DataFolder = folder.String();
  state.TextLines[0] = Oem("Prüfstück");
  // The file dialog hands back display text (Windows-1252): "quick_ü".
  backend.Queue(ScriptedAnswer::File(folder / "quick_\xfc"));
  window.Menu().Action("mi_FileSaveAs")->trigger();
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / u8"quick_ü.vrk"));
  EXPECT_FALSE(std::filesystem::exists(folder / Oem("quick_ü.vrk")));
  EXPECT_EQ(window.windowTitle(), QString::fromUtf8("VRK1  -  Werkstoffdatenbank  -  quick_ü.vrk"));

  state.TextLines[0].clear();
  backend.Queue(ScriptedAnswer::File(folder / "quick_\xfc.vrk"));
  window.Menu().Action("mi_fileOpen")->trigger();
  EXPECT_EQ(state.TextLines[0], Oem("Prüfstück"));
  EXPECT_FALSE(state.flags.AbortFlag);
}

TEST_F(ProjectWindowTest, FailedSaveAsNamesTheMissingFolderAndKeepsNameFolderAndPicture) {
  const std::string original = folder / "welle.vrk";
  ASSERT_EQ(window.FormCreate(ParseCommandLine({original})), std::nullopt);
  state.material.base.re = 400;
  state.material.fatigue = {"", 480, 280, 200, 260, 150, 300, 390, 250, ""};
  window.ShowDiagram(DiagramKind::HaighBending);
  const std::vector<std::string> picture = window.Plot().List().Lines();
  const QString title = window.windowTitle();
  backend.Queue(ScriptedAnswer::File(folder / "fehlt/probe"));
  window.Menu().Action("mi_FileSaveAs")->trigger();
  ASSERT_FALSE(backend.Messages().empty());
  EXPECT_EQ(backend.Messages().back(), "Der Ordner \"" + (folder / "fehlt") +
                                           "\" existiert nicht: probe.vrk wurde nicht " +
                                           "gespeichert !");
  EXPECT_EQ(window.windowTitle(), title);
  EXPECT_EQ(window.Plot().List().Lines(), picture);
  EXPECT_EQ(state.ProjectName, original);
  // The next Save As offers the folder it offered before, not the one that failed.
  backend.Queue(ScriptedAnswer::Cancel());
  window.Menu().Action("mi_FileSaveAs")->trigger();
  EXPECT_EQ(backend.Events().back().folder, settings.dataFolder);
}

TEST_F(ProjectWindowTest, FirstSaveAsOpensInTheConfiguredDataFolder) {
  settings.dataFolder = folder / "daten";
  std::filesystem::create_directory(settings.dataFolder);
  // A project from another folder, named on the command line, as "make run" starts one.
  std::filesystem::create_directory(folder / "anderswo");
  ASSERT_EQ(window.FormCreate(ParseCommandLine({folder / "anderswo/welle.vrk"})), std::nullopt);
  backend.Queue(ScriptedAnswer::File(folder / "daten/kopie"));
  window.Menu().Action("mi_FileSaveAs")->trigger();
  EXPECT_EQ(backend.Events().back().kind, "save");
  EXPECT_EQ(backend.Events().back().folder, settings.dataFolder);
  EXPECT_TRUE(std::filesystem::exists(folder / "daten/kopie.vrk"));
}

}  // namespace
}  // namespace vrk1
