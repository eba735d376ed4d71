#include "app/folder_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/prompt_state.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;
using A = ScriptedAnswer;

class FolderChecksTest : public ::testing::Test {
 protected:
  FolderChecksTest() { fs::create_directories(root / "daten" / "meier"); }
  vrk1::testing::TempFolder folder;
  fs::path root = folder.Path();
  PromptState flags;
  NumberSettings numbers;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, numbers};
};

TEST_F(FolderChecksTest, EmptyFoldersTakeDefaultsAndMissingOnesAreReported) {
  Settings s;
  s.cadFolder = (root / "fehlt").string();
  s.pltFolder = (root / "fehlt").string();
  CheckFolders(s, prompts, root.string());
  EXPECT_EQ(s.dbfFolder, root.string());
  EXPECT_EQ(s.dataFolder, root.string());
  EXPECT_NE(s.tempFolder.find("/vrk1-"), std::string::npos);
  EXPECT_EQ(backend.Messages(),
            (std::vector<std::string>{Utf8ToCp1252("ungültiger CAD Ordner konfiguriert"),
                                      Utf8ToCp1252("ungültiger PLT Ordner konfiguriert")}));
}

// A folder name saved by a Windows editor in Windows-1252 ("Prüf" as byte 0xFC) is the
// folder of that name; no folder message follows.
TEST_F(FolderChecksTest, AFolderNamedInWindows1252IsFound) {
  fs::create_directories(root / "Prüfstände");
  Settings s;
  const std::string windows = root.string() + "/" + Utf8ToCp1252("Prüfstände");
  s.cadFolder = s.dbfFolder = s.pltFolder = s.ediFolder = s.dataFolder = windows;
  CheckFolders(s, prompts, root.string());
  const std::string oem = Oem(root.string() + "/Prüfstände");
  EXPECT_EQ(s.dbfFolder, oem);
  EXPECT_EQ(s.cadFolder, oem);
  EXPECT_EQ(s.dataFolder, oem);
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(FolderChecksTest, UnusableTemporaryFolderIsAskedFor) {
  Settings s;
  s.cadFolder = root.string();
  s.tempFolder = (root / "fehlt").string();
  backend.Queue(A::Text(root.string()));
  CheckFolders(s, prompts, root.string());
  EXPECT_EQ(s.tempFolder, root.string());
  EXPECT_EQ(backend.Messages().front(),
            Utf8ToCp1252("ungültiger Ordner für temporäre Dateien konfiguriert"));
}

TEST_F(FolderChecksTest, UserSubfolderBecomesTheDataFolder) {
  backend.Queue(A::Text("meier"));
  const Result<std::string> folder = AskUserFolder((root / "daten").string(), prompts);
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, (root / "daten" / "meier").string());
}

TEST_F(FolderChecksTest, RefusedUsersEndTheProgram) {
  for (const char* answer : {"", "..", "a/b", "c:x", "\\", "mueller"}) {
    backend.Queue(A::Text(answer));
    EXPECT_TRUE(AskUserFolder((root / "daten").string(), prompts).What().IsFailed()) << answer;
    EXPECT_EQ(backend.Messages().back(),
              std::string(Utf8ToCp1252("Ungültiges Passwort ")) + answer + " !");
  }
  backend.Queue(A::Cancel());
  EXPECT_TRUE(AskUserFolder((root / "daten").string(), prompts).What().IsCancelled());
}

}  // namespace
}  // namespace vrk1
