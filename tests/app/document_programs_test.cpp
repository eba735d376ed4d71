#include "app/document_programs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/program_start.h"
#include "util/prompt_state.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

class DocumentProgramsTest : public ::testing::Test {
 protected:
  Outcome Open(int n, int result = 0) {
    return OpenDocument(n, settings, prompts, [this, result](const auto& args) {
      started.push_back(args);
      return result;
    });
  }

  Settings settings;
  PromptState flags;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, flags, settings.numbers};
  std::vector<std::vector<std::string>> started;
};

TEST_F(DocumentProgramsTest, ArgumentListOfEachEntry) {
  const struct {
    const char* program;
    std::string file;
    std::vector<std::string> args;
  } cases[] = {
      {"xdg-open", "", {"xdg-open"}},
      {"xdg-open", "/d/plan.pdf", {"xdg-open", "/d/plan.pdf"}},
      {"\"/opt/my tools/viewer\" -n",
       "/d/Zeichnung 1.dxf",
       {"/opt/my tools/viewer", "-n", "/d/Zeichnung 1.dxf"}},
      {"libreoffice --calc", Oem("/d/Maße.ods"), {"libreoffice", "--calc", Oem("/d/Maße.ods")}},
      {"", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentArguments({c.program, c.file}), c.args) << c.program;
  }
}

TEST_F(DocumentProgramsTest, EachItemStartsItsOwnEntry) {
  for (int n = 1; n <= 5; ++n) settings.documents[n - 1] = {"prog" + std::to_string(n), ""};
  settings.documents[2].file = "drei.txt";
  EXPECT_TRUE(Open(3));
  EXPECT_TRUE(Open(5));
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"prog3", "drei.txt"}, {"prog5"}}));
  EXPECT_TRUE(backend.Messages().empty());
}

TEST_F(DocumentProgramsTest, ProgramThatCannotStartIsReported) {
  settings.documents[0] = {"fehlt-hier", "a.txt"};
  EXPECT_TRUE(Open(1, ENOENT).IsFailed());
  ASSERT_EQ(backend.Messages().size(), 1u);
  EXPECT_EQ(backend.Messages()[0], "fehlt-hier kann nicht gestartet werden !");
}

TEST_F(DocumentProgramsTest, EntryWithNothingToOpenSaysWhatToSetAndStartsNothing) {
  settings.documents[1] = {"", "plan.pdf"};
  settings.documents[2] = {" xdg-open ", ""};  // the default opener without a file
  settings.documents[3] = {"gedit", ""};       // a program of its own starts without a file
  EXPECT_TRUE(Open(2).IsFailed());
  EXPECT_TRUE(Open(3).IsFailed());
  EXPECT_TRUE(Open(4));
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"gedit"}}));
  ASSERT_EQ(backend.Messages().size(), 2u);
  EXPECT_EQ(backend.Messages()[1],
            Utf8ToCp1252("Dokument 3 ist nicht eingestellt: bitte unter \"Dokument\", "
                         "\"Dokument Setup\" das Programm und die Datei für Dokument 3 "
                         "eintragen."));
}

TEST_F(DocumentProgramsTest, StandInProgramReceivesItsArguments) {
  vrk1::testing::TempFolder folder;
  const std::string program = folder / "stand in.sh";
  const std::string record = folder / "args.txt";
  {
    std::ofstream script(program);
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record
           << ".part\"\nmv \"" << record << ".part\" \"" << record << "\"\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {{"", ""}, {Oem("Zeichnung Maß 1.dxf"), "Zeichnung Maß 1.dxf\n"}};
  for (const auto& c : cases) {
    std::filesystem::remove(record);
    settings.documents[1] = {"\"" + program + "\"", c.file};
    ASSERT_TRUE(OpenDocument(2, settings, prompts, platform::StartDetached));
    // The program runs on its own; wait until it has written its record.
    for (int i = 0; i < 1000 && !std::filesystem::exists(record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto args = platform::ReadWholeFile(record);
    ASSERT_TRUE(args) << c.file;
    EXPECT_EQ(*args, c.expected);
  }
}

}  // namespace
}  // namespace vrk1
