// The data sheet handed over as LibreOffice Calc reads it: Calc, run headless with a
// profile of its own, converts the TXT file with the very import filter the program
// passes, to CSV that quotes text cells. The labels are in column A and the values are
// numbers (unquoted, with "." whatever the sheet's decimal mark).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/report_output.h"
#include "app/shell.h"
#include "app/spreadsheet_link.h"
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

TEST(SpreadsheetCalc, DataSheetArrivesWithLabelsInColumnAAndNumbersAsNumbers) {
  const std::string soffice = "/usr/bin/soffice";
  if (!fs::exists(soffice)) {
    if (std::getenv("CI")) FAIL() << "LibreOffice Calc (libreoffice-calc-nogui) is missing";
    GTEST_SKIP() << "LibreOffice Calc is not installed";
  }
  TempFolder folder;
  ProgramState state;
  Settings settings;
  settings.tempFolder = settings.runFolder = folder.String();
  settings.spreadsheetProgram = "libreoffice --calc";
  state.material = FullSampleMaterial();
  ScriptedPromptBackend backend;
  Prompts prompts{backend, state.flags, settings.numbers};
  Shell shell{state, settings, prompts, {}};
  OutputChannel reports{settings, prompts, state.flags, ReportServices(state, shell)};
  std::vector<std::string> handedOver;
  SpreadsheetLink link{
      state, settings, prompts, shell, reports, [&](const std::vector<std::string>& args) {
        handedOver = args;
        return 0;
      }};
  ASSERT_TRUE(link.PrintoutToSpreadsheet()) << ::testing::PrintToString(backend.Messages());
  ASSERT_EQ(handedOver.size(), 4u);
  const std::string& filter = handedOver[2];
  const std::string& sheet = handedOver[3];

  const ProgramRun run = RunProgram(
      soffice, {"-env:UserInstallation=file://" + folder / "calc-profile", "--headless", filter,
                "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true", "--outdir",
                folder / "calc", sheet});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const auto csv = platform::ReadWholeFile(folder / "calc/$$1.csv");
  ASSERT_TRUE(csv) << run.out << run.err;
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

}  // namespace
}  // namespace vrk1::testing
