// The data sheet handed over as LibreOffice Calc reads it: Calc, run headless with a
// profile of its own, converts the TXT file with the very import filter the program
// passes, to CSV that quotes text cells. The labels are in column A and the values are
// numbers (unquoted, with "." whatever the sheet's decimal mark).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/report_output.h"
#include "app/shell.h"
#include "app/spreadsheet_link.h"
#include "diagrams/diagram_values.h"
#include "material/material_sources.h"
#include "output/output_channel.h"
#include "output/sample_materials.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/scripted_prompts.h"
#include "util/strings.h"

namespace vrk1::testing {
namespace {

namespace fs = std::filesystem;

// The cells of a CSV row whose text cells are quoted; a number is stored bare.
struct Cell {
  std::string text;
  bool quoted;
};
std::vector<Cell> CsvRow(const std::string& line) {
  std::vector<Cell> cells(1);
  bool inside = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (inside && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back().text += c;
      ++i;
    } else if (c == '"') {
      inside = !inside;
      cells.back().quoted = true;
    } else if (c == ',' && !inside) {
      cells.push_back({});
    } else {
      cells.back().text += c;
    }
  }
  return cells;
}

constexpr const char* kSoffice = "/usr/bin/soffice";

// Whether Calc is missing; on CI that fails the test, which then skips.
bool CalcMissing() {
  if (fs::exists(kSoffice)) return false;
  if (std::getenv("CI")) ADD_FAILURE() << "LibreOffice Calc (libreoffice-calc-nogui) is missing";
  return true;
}

// The data sheet of the material handed over by "Printout -> Excel" as Calc reads it with
// the import filter the program passes: a CSV whose text cells are quoted.
std::optional<std::string> DataSheetAsCalcReadsIt(ProgramState& state, const TempFolder& folder) {
  Settings settings;
  settings.tempFolder = settings.runFolder = folder.String();
  settings.spreadsheetProgram = "libreoffice --calc";
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Shell shell{state, settings, prompts, {}};
  OutputChannel reports{settings, prompts, ReportServices(state, shell)};
  std::vector<std::string> handedOver;
  SpreadsheetLink link{
      state, settings, prompts, shell, reports, [&](const std::vector<std::string>& args) {
        handedOver = args;
        return 0;
      }};
  EXPECT_TRUE(link.PrintoutToSpreadsheet()) << ::testing::PrintToString(backend.Messages());
  if (handedOver.size() != 4) {
    ADD_FAILURE() << ::testing::PrintToString(handedOver);
    return std::nullopt;
  }
  const std::string& filter = handedOver[2];
  const std::string& sheet = handedOver[3];
  const ProgramRun run = RunProgram(
      kSoffice, {"-env:UserInstallation=file://" + folder / "calc-profile", "--headless", filter,
                 "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true", "--outdir",
                 folder / "calc", sheet});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  std::optional<std::string> csv = platform::ReadWholeFile(folder / "calc/$$1.csv");
  EXPECT_TRUE(csv) << run.out << run.err;
  return csv;
}

TEST(SpreadsheetCalc, DataSheetArrivesWithLabelsInColumnAAndNumbersAsNumbers) {
  if (CalcMissing()) GTEST_SKIP() << "LibreOffice Calc is not installed";
  TempFolder folder;
  ProgramState state;
  state.material = FullSampleMaterial();
  const std::optional<std::string> csv = DataSheetAsCalcReadsIt(state, folder);
  ASSERT_TRUE(csv);
  struct Expected {
    const char* label;  // UTF-8, as Calc writes it
    const char* symbol;
    double value;
  };
  const Expected expected[] = {{"Zugfestigkeit", "Rm", 1100},
                               {"Elastizitätsmodul", "E", 210000},
                               {"Dichte", "rho", 7.85},
                               {"Querkontraktionszahl", "µ", 0.3}};
  for (const Expected& e : expected) {
    bool found = false;
    for (const std::string& line : SplitLines(*csv)) {
      const std::vector<Cell> cells = CsvRow(line);
      if (cells.size() < 4 || cells[0].text != e.label) continue;
      found = true;
      EXPECT_TRUE(cells[0].quoted) << line;
      EXPECT_EQ(cells[1].text, e.symbol) << line;
      EXPECT_FALSE(cells[3].quoted) << "not a number: " << line;
      EXPECT_DOUBLE_EQ(std::strtod(cells[3].text.c_str(), nullptr), e.value) << line;
      break;
    }
    EXPECT_TRUE(found) << e.label << " not in column A of\n" << *csv;
  }
}

// A project text line "=HYPERLINK(...)", a material named "=1+2" and a tab in a source
// text: Calc evaluated the first two and started a new cell at the tab. Through the
// program's own import filter they arrive as the texts they are, and the numbers as
// numbers.
TEST(SpreadsheetCalc, ProjectAndCatalogueTextsArriveAsTextsNeverAsFormulas) {
  if (CalcMissing()) GTEST_SKIP() << "LibreOffice Calc is not installed";
  TempFolder folder;
  ProgramState state;
  state.material = FullSampleMaterial();
  state.material.base.name = "=1+2";
  state.material.sources.text[kPartBase] = "DIN\tEN 10025";
  state.TextLines[0] = "=HYPERLINK(\"http://example.invalid\";\"Klick\")";
  const std::optional<std::string> csv = DataSheetAsCalcReadsIt(state, folder);
  ASSERT_TRUE(csv);
  bool name = false;
  bool link = false;
  bool source = false;
  for (const std::string& line : SplitLines(*csv)) {
    const std::vector<Cell> cells = CsvRow(line);
    for (const Cell& cell : cells) EXPECT_NE(cell.text, "Klick") << "evaluated: " << line;
    if (cells[0].text.find("HYPERLINK") != std::string::npos) {
      link = true;
      EXPECT_EQ(cells[0].text, "'=HYPERLINK(\"http://example.invalid\";\"Klick\")") << line;
      EXPECT_TRUE(cells[0].quoted) << line;
    }
    if (cells[0].text == "VRK1-Name") {
      name = true;
      ASSERT_GE(cells.size(), 4u) << line;
      EXPECT_EQ(cells[3].text, "'=1+2") << line;
      EXPECT_TRUE(cells[3].quoted) << "a number: " << line;
    }
    if (cells[0].text.starts_with("Quelle: DIN")) {
      source = true;
      EXPECT_EQ(cells[0].text, "Quelle: DIN?EN 10025") << line;
      // Calc fills every row to the widest: the tab started no cell of its own.
      for (size_t i = 1; i < cells.size(); ++i) EXPECT_EQ(cells[i].text, "") << line;
    }
  }
  EXPECT_TRUE(name && link && source) << *csv;
}

// "Diagrammwerte (CSV)" as Calc reads it: UTF-8 with ";" and "," (the default "German
// x,xx" setting), read with the German import options and written back as plain CSV.
TEST(SpreadsheetCalc, DiagramValuesArriveAsTextsAndNumbers) {
  if (CalcMissing()) GTEST_SKIP() << "LibreOffice Calc is not installed";
  TempFolder folder;
  CurrentMaterial m;
  m.base.re = 400;
  m.fatigue.sigmaW = 200;
  m.fatigue.sigmaSch = 300;
  const Settings settings;
  const auto csv = DiagramValuesCsv(DiagramKind::HaighTension, m, {100, 50, 1}, settings);
  ASSERT_TRUE(csv);
  ASSERT_EQ(platform::ReplaceFile(folder / "werte.csv", *csv), 0);
  const ProgramRun run =
      RunProgram(kSoffice, {"-env:UserInstallation=file://" + folder / "calc-profile", "--headless",
                            "--infilter=Text - txt - csv (StarCalc):59,34,76,1,,1031",
                            "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true",
                            "--outdir", folder / "calc", folder / "werte.csv"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto read = platform::ReadWholeFile(folder / "calc/werte.csv");
  ASSERT_TRUE(read) << run.out << run.err;
  const std::vector<std::string> lines = SplitLines(*read);
  ASSERT_EQ(lines.size(), 8u) << *read;
  const std::vector<Cell> head = CsvRow(lines[0]);
  ASSERT_EQ(head.size(), 6u) << lines[0];
  EXPECT_EQ(head[3].text, "x [MPa]");
  struct Expected {
    size_t line;
    const char* point;  // UTF-8, as Calc writes it
    size_t column;
    double value;
  };
  const Expected expected[] = {{2, "Ecke 1", 3, 300},       {3, "Fließgrenze", 3, 400},
                               {4, "Betriebspunkt", 4, 50}, {5, "S_D F1", 5, 10.0 / 3},
                               {6, "S_D F2", 5, 2.4},       {7, "S_F", 5, 8.0 / 3}};
  for (const Expected& e : expected) {
    const std::vector<Cell> cells = CsvRow(lines[e.line]);
    ASSERT_EQ(cells.size(), 6u) << lines[e.line];
    EXPECT_EQ(cells[2].text, e.point) << lines[e.line];
    EXPECT_TRUE(cells[2].quoted) << lines[e.line];
    EXPECT_FALSE(cells[e.column].quoted) << "not a number: " << lines[e.line];
    EXPECT_NEAR(std::strtod(cells[e.column].text.c_str(), nullptr), e.value, 1e-8) << lines[e.line];
  }
}

}  // namespace
}  // namespace vrk1::testing
