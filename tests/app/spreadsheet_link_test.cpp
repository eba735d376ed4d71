// The OLE menu's commands with a stand-in spreadsheet program: a script named
// "libreoffice" that records every argument list it is started with. The data sheet and
// the project copy are handed over with the text import filter, the configured target is
// restored, and a saved sheet comes back as the project only when it holds a valid one.
#include "app/spreadsheet_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/project_file.h"
#include "app/report_output.h"
#include "app/shell.h"
#include "output/output_channel.h"
#include "output/sample_materials.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/platform/program_start.h"
#include "util/scripted_prompts.h"
#include "util/strings.h"

namespace vrk1::testing {
namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;

constexpr const char* kFilter = "--infilter=Text - txt - csv (StarCalc):9,34,1,1,";

TEST(SpreadsheetArguments, LibreOfficeIsToldHowToReadTheFile) {
  struct Case {
    const char* commandLine;
    int decimal;
    SheetColumns columns;
    Words expected;
  };
  // The words stay OEM text: starting the program converts them, once.
  const std::string file = Oem("/tmp/Maß/$$1.txt");
  const Case cases[] = {
      {"libreoffice --calc",
       2,
       SheetColumns::Standard,
       {"libreoffice", "--calc", std::string(kFilter) + ",1031", file}},
      {"/opt/lo/program/soffice --calc --nologo",
       1,
       SheetColumns::Text,
       {"/opt/lo/program/soffice", "--calc", "--nologo", std::string(kFilter) + "1/2,1033", file}},
      {"localc", 2, SheetColumns::Text, {"localc", std::string(kFilter) + "1/2,1031", file}},
      {"gnumeric", 2, SheetColumns::Standard, {"gnumeric", file}},
      {"\"/opt/Tabellen Programm/tp\" -n",
       1,
       SheetColumns::Standard,
       {"/opt/Tabellen Programm/tp", "-n", file}},
  };
  for (const Case& c : cases) {
    NumberSettings numbers;
    numbers.SpreadsheetDecimal = c.decimal;
    EXPECT_EQ(SpreadsheetArguments(c.commandLine, file, numbers, c.columns), c.expected)
        << c.commandLine;
  }
}

class SpreadsheetLinkTest : public ::testing::Test {
 protected:
  SpreadsheetLinkTest() {
    for (const char* sub : {"bin", "data", "tmp"}) fs::create_directory(folder / sub);
    std::ofstream(program) << "#!/bin/sh\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.args\"\n"
                              "echo -- >> \"$0.args\"\n";
    chmod(program.c_str(), 0755);
    settings.spreadsheetProgram = program + " --calc";
    settings.tempFolder = settings.runFolder = folder / "tmp";
    state.DataFolder = folder / "data";
    state.material = FullSampleMaterial();
    services.selectMaterial = [](const std::string&) { return Outcome::Done(); };
  }

  // The argument lists the stand-in was started with, after waiting for n of them.
  std::vector<Words> Started(size_t n) {
    std::vector<Words> lists;
    for (int tries = 0; tries < 400 && lists.size() < n; ++tries) {
      if (tries > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      lists.assign(1, {});
      for (const std::string& line :
           SplitLines(platform::ReadWholeFile(program + ".args").value_or(""))) {
        if (line == "--") {
          lists.emplace_back();
        } else if (!line.empty()) {
          lists.back().push_back(line);
        }
      }
      lists.pop_back();  // the list after the last "--" is not complete
    }
    return lists;
  }

  // Saves the working data as project "welle" in the data folder.
  void SaveProject() {
    state.TextLines = {Oem("Getriebewelle Stufe 2"), "Zeichnung \"4711\"", ""};
    state.stress = {120.5, 80, 2};
    state.ProjectName = "welle";
    ASSERT_TRUE(shell.Projects().WriteProject("welle", true));
  }
  std::string ProjectFile() const { return folder / "data/welle.vrk"; }

  TempFolder folder;
  std::string program = folder / "bin/libreoffice";
  ProgramState state;
  Settings settings;
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  ShellServices services;
  Shell shell{state, settings, prompts, services};
  OutputChannel reports{settings, prompts, ReportServices(state, shell)};
  SpreadsheetLink link{state, settings, prompts, shell, reports, platform::StartDetached};
};

TEST_F(SpreadsheetLinkTest, PrintoutOpensDollar1ThenDollar2AndRestoresTheTarget) {
  settings.textDevice = ReportTargetNumber(ReportTarget::kHtmlFile);
  settings.askTextDevice = true;
  ASSERT_TRUE(link.PrintoutToSpreadsheet()) << ::testing::PrintToString(backend.Messages());
  ASSERT_EQ(Started(1).size(), 1u);
  ASSERT_TRUE(link.PrintoutToSpreadsheet());
  const std::vector<Words> started = Started(2);
  ASSERT_EQ(started.size(), 2u);
  for (int k : {1, 2}) {
    const std::string sheet = folder / ("tmp/$$" + std::to_string(k) + ".txt");
    EXPECT_EQ(started[k - 1], (Words{"--calc", std::string(kFilter) + ",1031", sheet}));
    EXPECT_NE(platform::ReadWholeFile(sheet).value_or("").find("Zugfestigkeit\tRm\tMPa"),
              std::string::npos);
  }
  EXPECT_EQ(settings.textDevice, ReportTargetNumber(ReportTarget::kHtmlFile));
  EXPECT_TRUE(settings.askTextDevice);
}

// A sheet below a folder with umlauts reaches the program under the name it has on disk.
TEST_F(SpreadsheetLinkTest, AFolderWithUmlautsReachesTheProgramAsOnDisk) {
  fs::create_directory(folder.Path() / "tmp" / "Maß");
  settings.tempFolder = settings.runFolder = Oem(folder / "tmp/Maß");
  ASSERT_TRUE(link.PrintoutToSpreadsheet()) << ::testing::PrintToString(backend.Messages());
  const std::vector<Words> started = Started(1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), folder / "tmp/Maß/$$1.txt");
  EXPECT_TRUE(fs::exists(started[0].back()));
}

TEST_F(SpreadsheetLinkTest, WithoutTheProgramNothingElseHappens) {
  SaveProject();
  settings.spreadsheetProgram = "kein-tabellenprogramm-vrk1 --calc";
  const std::vector<std::function<Outcome()>> commands = {
      [&] { return link.PrintoutToSpreadsheet(); }, [&] { return link.StartWithProject(); },
      [&] { return link.ExportProject(); }};
  for (const auto& command : commands) {
    const size_t before = backend.Messages().size();
    const Outcome outcome = command();
    EXPECT_TRUE(outcome.IsFailed());
    const Words messages = backend.Messages();
    EXPECT_EQ(messages.back(), outcome.Message());
    EXPECT_EQ(Words(messages.begin() + before, messages.end()),
              Words{"Excel kann nicht gestartet werden: kein-tabellenprogramm-vrk1 --calc "
                    "not found !"});
  }
  EXPECT_EQ(reports.ExportCounter(), 0);
  EXPECT_TRUE(fs::is_empty(folder / "tmp"));
}

// A program that is there but does not start: the message names it and the file that
// was written for it, which the user can open by hand.
// A program whose interpreter is missing does not start; one that finds no display (as
// a desktop program started without a desktop) starts and ends at once with an error.
// Either way the user learns which program failed and where the sheet is.
TEST_F(SpreadsheetLinkTest, AProgramThatDoesNotStartIsNamedWithTheFile) {
  const struct {
    const char* script;
    const char* what;
  } kCases[] = {
      {"#!/kein/interpreter/vrk1\n", " not found !  "},
      {"#!/bin/sh\necho 'cannot open display' >&2\nexit 1\n",
       " hat sich gleich nach dem Start mit einem Fehler beendet !  "},
  };
  int printout = 0;  // the printouts alternate between $$1.txt and $$2.txt
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.script);
    ++printout;
    const std::string broken = folder / "bin/kaputt";
    std::ofstream(broken) << c.script;
    chmod(broken.c_str(), 0755);
    settings.spreadsheetProgram = broken;
    EXPECT_TRUE(link.PrintoutToSpreadsheet().IsFailed());
    const std::string sheet = folder / ("tmp/$$" + std::to_string(printout) + ".txt");
    EXPECT_TRUE(fs::exists(sheet));
    EXPECT_EQ(backend.Messages().back(),
              "Excel kann nicht gestartet werden: " + broken + Utf8ToCp1252(c.what) + "Die Datei " +
                  sheet + Utf8ToCp1252(" wurde angelegt und kann von Hand geöffnet werden."));
  }
}

TEST_F(SpreadsheetLinkTest, StartNeedsASavedProjectThenHandsOverItsLines) {
  EXPECT_TRUE(link.StartWithProject().IsFailed());
  EXPECT_EQ(
      backend.Messages().back(),
      Utf8ToCp1252("Zuerst müssen Sie Ihre Eingabedaten speichern (Menü \"Datei->Speichern\")"));
  EXPECT_FALSE(fs::exists(program + ".args"));

  SaveProject();
  ASSERT_TRUE(link.StartWithProject()) << ::testing::PrintToString(backend.Messages());
  const std::string copy = folder / "tmp/welle.txt";
  EXPECT_EQ(link.ProjectCopy(), copy);
  EXPECT_EQ(Started(1).at(0), (Words{"--calc", std::string(kFilter) + "1/2,1031", copy}));
  // One row per project line, in the Windows code page; the quoted text is one cell.
  const std::vector<std::string> rows = SplitLines(platform::ReadWholeFile(copy).value_or(""));
  const std::vector<std::string> lines =
      SplitLines(platform::ReadWholeFile(ProjectFile()).value_or(""));
  ASSERT_EQ(rows.size(), lines.size());
  EXPECT_EQ(rows[4], Utf8ToCp1252("Getriebewelle Stufe 2"));
  EXPECT_EQ(rows[5], "\"Zeichnung \"\"4711\"\"\"");
  EXPECT_EQ(rows[0], lines[0]);
}

TEST_F(SpreadsheetLinkTest, ExportSavesUnsavedChangesFirst) {
  SaveProject();
  state.TextLines[2] = "Revision B";
  state.DataChanged = true;
  ASSERT_TRUE(link.ExportProject()) << ::testing::PrintToString(backend.Messages());
  EXPECT_FALSE(state.DataChanged);
  EXPECT_NE(platform::ReadWholeFile(ProjectFile()).value_or("").find("Revision B"),
            std::string::npos);
  EXPECT_NE(platform::ReadWholeFile(link.ProjectCopy()).value_or("").find("Revision B"),
            std::string::npos);
  ASSERT_EQ(Started(1).size(), 1u);
}

// Sheets as a spreadsheet saves them: the project lines in column A, perhaps with notes
// in column B, as CSV (comma or semicolon, quoted cells) or tab-separated text, in the
// Windows code page or UTF-8. Values are those of the project written with them.
struct ImportCase {
  const char* name;
  std::string (*sheet)(const std::string& projectText);
  bool valid;
};

void PrintTo(const ImportCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Cells(const std::string& text, const std::string& separator, bool quote) {
  std::string sheet;
  for (const std::string& line : SplitLines(text)) {
    std::string cell = line;
    if (quote) {
      cell.clear();
      for (const char c : line) cell += c == '"' ? std::string("\"\"") : std::string(1, c);
      cell = "\"" + cell + "\"";
    }
    sheet += cell + separator + "Notiz" + "\r\n";
  }
  return sheet;
}

const ImportCase kImportCases[] = {
    {"CommaCsvWithNotes", [](const std::string& t) { return Cells(OemToAnsi(t), ",", true); },
     true},
    {"SemicolonCsvUtf8",
     [](const std::string& t) { return "\xEF\xBB\xBF" + Cells(Cp850ToUtf8(t), ";", false); }, true},
    {"TabSeparatedOneColumn", [](const std::string& t) { return OemToAnsi(t); }, true},
    {"ShortSheet", [](const std::string&) { return std::string("Sigma-m\r\n5\r\n"); }, false},
    {"ThicknessOutOfRange",
     [](const std::string& t) {
       std::vector<std::string> lines = SplitLines(t);
       lines[14] = "5000";
       std::string sheet;
       for (const std::string& line : lines) sheet += line + "\n";
       return sheet;
     },
     false},
};

class SpreadsheetImportTest : public SpreadsheetLinkTest,
                              public ::testing::WithParamInterface<ImportCase> {};

TEST_P(SpreadsheetImportTest, OnlyAValidProjectReplacesTheCurrentOne) {
  SaveProject();
  state.stress.meanStress = 200;  // what the sheet holds: written, then put back
  state.TextLines[0] = Oem("Welle geändert");
  ASSERT_TRUE(shell.Projects().WriteProject("welle", true));
  const std::string changed = platform::ReadWholeFile(ProjectFile()).value_or("");
  SaveProject();
  const std::string original = platform::ReadWholeFile(ProjectFile()).value_or("");
  const std::string sheet = folder / "data/gespeichert.csv";
  std::ofstream(sheet, std::ios::binary) << GetParam().sheet(changed);
  backend.Queue(ScriptedAnswer::File(sheet));

  const Outcome imported = link.ImportProject();
  EXPECT_EQ(imported.IsDone(), GetParam().valid) << ::testing::PrintToString(backend.Messages());
  if (GetParam().valid) {
    EXPECT_EQ(platform::ReadWholeFile(ProjectFile()), changed);
    EXPECT_EQ(state.stress.meanStress, 200);
    EXPECT_EQ(state.TextLines[0], Oem("Welle geändert"));
    EXPECT_FALSE(state.DataChanged);
  } else {
    EXPECT_TRUE(imported.IsFailed());
    EXPECT_EQ(platform::ReadWholeFile(ProjectFile()), original);
    EXPECT_EQ(state.stress.meanStress, 120.5);
    EXPECT_NE(backend.Messages().back().find("gespeichert.csv"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpreadsheetImportTest, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpreadsheetLinkTest, ImportAsksBeforeUnsavedInputIsLostAndNeedsAProject) {
  EXPECT_FALSE(link.ImportProject());
  EXPECT_EQ(backend.Messages().back(), "File not found. Use \"File->Save\"");
  SaveProject();
  state.DataChanged = true;
  backend.Queue(ScriptedAnswer::YesNo(false));
  EXPECT_TRUE(link.ImportProject().IsCancelled());
  EXPECT_TRUE(state.DataChanged);
}

}  // namespace
}  // namespace vrk1::testing
