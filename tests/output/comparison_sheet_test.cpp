// The comparison sheet: materials side by side on every kind of target.
#include "output/comparison_sheet.h"

#include <algorithm>

#include "diagrams/safety_factors.h"
#include "output/channel_fixture.h"
#include "output/sample_materials.h"
#include "support/run_program.h"
#include "util/code_pages.h"

namespace vrk1::testing {
namespace {

// A third material: a case-hardening steel with fatigue values but no chemistry.
CurrentMaterial CaseHardeningMaterial() {
  CurrentMaterial m;
  m.group = {2, "Einsatzstahl"};
  m.base = {"EIN-04", "18CrNiMo7-6", "1.6587", 2, 1200, 850, 210000, 8, 35, 0.3, 7.85, "", ""};
  m.fatigue = {"EIN-04", 1100, 560, 480, 600, 330, 840, 1000, 560, ""};
  m.hasFatigue = true;
  m.shearModulus = 210000 / 2.6;
  return m;
}

class ComparisonSheetTest : public ChannelFixture {
 protected:
  std::vector<CurrentMaterial> Materials(double thickness) {
    std::vector<CurrentMaterial> materials = {SourcedSampleMaterial(), PlainSampleMaterial(),
                                              CaseHardeningMaterial()};
    for (CurrentMaterial& m : materials) m.thickness = thickness;
    return materials;
  }
};

// On the printer the safety factors stay together, whatever the page holds: the static
// factor's row never stands alone on a page of its own.
TEST_F(ComparisonSheetTest, TheSafetyBlockIsNeverSplitAcrossPages) {
  for (int lines = 30; lines <= 90; ++lines) {
    SCOPED_TRACE(lines);
    printerLines = lines;
    ASSERT_TRUE(PrintComparisonSheet(Channel(), Materials(40), StressInput{150, 120, kLoadBending},
                                     ReportTarget::kWindowsPrinter));
    const std::string& report = printed.back();
    const auto pageOf = [&report](const std::string& words) {
      const size_t at = report.find(words);
      return at == std::string::npos ? -1 : std::count(report.begin(), report.begin() + at, '\f');
    };
    const long title = pageOf(Oem(kSafetyTitle));
    ASSERT_NE(title, -1);
    EXPECT_EQ(pageOf(Oem("Dauerfest. F1")), title);
    EXPECT_EQ(pageOf(Oem("Fließgrenze")), title);
    EXPECT_EQ(pageOf("S_D: "), title);
  }
}

TEST_F(ComparisonSheetTest, SheetsMatchTheirGoldenFiles) {
  struct Case {
    const char* golden;
    ReportTarget target;
    int mode;
    int units;
    double thickness;
    int txtDecimal;
  };
  const Case cases[] = {
      {"compare_mode2_d40.txt", ReportTarget::kScreen, 2, 0, 40, 2},
      {"compare_mode4_psi_d10.txt", ReportTarget::kScreen, 4, 1, 10, 2},
      {"compare_txt_comma_d40.txt", ReportTarget::kTxtFile, 2, 0, 40, 2},
      {"compare_d40.htm", ReportTarget::kHtmlFile, 2, 0, 40, 2},
  };
  for (const Case& c : cases) {
    settings.ruleStyle = c.mode;
    settings.numbers.UnitSystem = c.units;
    settings.numbers.SpreadsheetDecimal = c.txtDecimal;
    ASSERT_TRUE(PrintComparisonSheet(Channel(), Materials(c.thickness), StressInput{}, c.target))
        << c.golden;
    std::string written;
    if (c.target == ReportTarget::kScreen) written = shown.back();
    if (c.target == ReportTarget::kTxtFile) {
      written = Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt");
    }
    if (c.target == ReportTarget::kHtmlFile) written = Read("vrk1.htm");
    ExpectGolden(written, c.golden);
  }
}

// Every target the channel has gets the sheet: each material's name and its tensile
// strength in its own column, the line of the tensile strength holding all three.
TEST_F(ComparisonSheetTest, EveryTargetCarriesOneColumnPerMaterial) {
  const std::string printerDevice = temp / "lpt1";
  std::ofstream(printerDevice) << "";
  settings.rawPrintCommands[0] = printerDevice;
  project.name = temp / "welle";
  struct Case {
    ReportTarget target;
    std::vector<ScriptedAnswer> answers;
    std::function<std::string()> delivered;
  };
  const std::string chosenFile = temp / "vergleich.txt";
  const Case cases[] = {
      {ReportTarget::kScreen, {}, [&] { return shown.back(); }},
      {ReportTarget::kTextPrinter,
       {ScriptedAnswer::Question(YesNoCancelAnswer::No)},
       [&] { return platform::ReadWholeFile(printerDevice).value_or(""); }},
      {ReportTarget::kFile,
       {ScriptedAnswer::File(chosenFile)},
       [&] { return platform::ReadWholeFile(chosenFile).value_or(""); }},
      {ReportTarget::kWindowsPrinter, {}, [&] { return printed.back(); }},
      {ReportTarget::kExternalText, {}, [&] { return AnsiToOem(Read("outwin.txt")); }},
      {ReportTarget::kTxtFile,
       {},
       [&] { return Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt"); }},
      {ReportTarget::kHtmlFile, {}, [&] { return AnsiToOem(Read("vrk1.htm")); }},
      {ReportTarget::kDosFile, {}, [&] { return Read("OUTDOS.TXT"); }},
      {ReportTarget::kTxtNamedFile, {}, [&] { return AnsiToOem(Read("welle.txt")); }},
  };
  for (const Case& c : cases) {
    for (const ScriptedAnswer& answer : c.answers) backend.Queue(answer);
    ASSERT_TRUE(PrintComparisonSheet(Channel(), Materials(10), StressInput{}, c.target))
        << ReportTargetNumber(c.target);
    EXPECT_TRUE(backend.AllAnswered()) << ReportTargetNumber(c.target);
    const std::string sheet = c.delivered();
    for (const char* name : {"42CrMo4", "S235JR", "18CrNiMo7-6"}) {
      EXPECT_NE(sheet.find(name), std::string::npos) << ReportTargetNumber(c.target) << " " << name;
    }
    const size_t rm = sheet.find("Zugfestigkeit");
    ASSERT_NE(rm, std::string::npos) << ReportTargetNumber(c.target) << "\n" << sheet;
    const std::string line = sheet.substr(rm, sheet.find('\n', rm) - rm);
    size_t at = 0;
    for (const char* value : {"1100", "360", "1200"}) {
      at = line.find(value, at);
      EXPECT_NE(at, std::string::npos)
          << ReportTargetNumber(c.target) << " " << value << " in " << line;
    }
  }
}

// A value that one material lacks is shown as "-"; a row that none holds is left out.
TEST_F(ComparisonSheetTest, MissingValuesShowADashAndEmptyRowsAreLeftOut) {
  std::vector<CurrentMaterial> materials = {PlainSampleMaterial(), FullSampleMaterial()};
  materials[1].base.z = 0;
  ASSERT_TRUE(PrintComparisonSheet(Channel(), materials, StressInput{}, ReportTarget::kTxtFile));
  const std::string sheet = Read("$$$1.txt");
  EXPECT_NE(sheet.find("Streckgrenze\tRe\tMPa\t235\t900\r\n"), std::string::npos) << sheet;
  // TXT files are in the Windows code page.
  EXPECT_NE(sheet.find("Elastizit\xE4tsmodul\tE\tMPa\t-\t210000\r\n"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("Brucheinsch"), std::string::npos);
  // The identification rows are texts: their points are no decimal marks.
  EXPECT_NE(sheet.find("Werkstoff Nr.\t\t\t1.0038\t1.7225\r\n"), std::string::npos) << sheet;
}

// Each material's safety factors in its column, worked by hand for σm 100, σa 50 in
// tension at d = 10: 42CrMo4 (F 900, W 495, Sch 770; corner (567.0, 333.0)) 466.4/50 = 9.33,
// the ray meets x + y = 900 at (600, 300): 6.00, 900/150 = 6.00; 18CrNiMo7-6 (F 850, W 480,
// Sch 840; corner (431.7, 418.3)) 465.7/50 = 9.31, (566.7, 283.3): 5.67, 5.67; S235JR has no
// fatigue values.
TEST_F(ComparisonSheetTest, SafetyFactorsOneColumnPerMaterial) {
  ASSERT_TRUE(PrintComparisonSheet(Channel(), Materials(10), {100, 50, kLoadTension},
                                   ReportTarget::kTxtFile));
  const std::string sheet = Read("$$$1.txt");
  for (const char* row :
       {"Dauerfest. F1\tS_D\t\t9,33\t-\t9,31\r\n", "Dauerfest. F2\tS_D\t\t6,00\t-\t5,67\r\n",
        "Flie\xdfgrenze\tS_F\t\t6,00\t-\t5,67\r\n"}) {
    EXPECT_NE(sheet.find(row), std::string::npos) << row << "\n" << sheet;
  }
  EXPECT_NE(sheet.find("S235JR: Sigma w = 0 !"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("Betriebspunkt au"), std::string::npos);
}

TEST_F(ComparisonSheetTest, AnInvalidMaterialWritesNothing) {
  std::vector<CurrentMaterial> materials = Materials(10);
  materials[2].materialInvalid = true;
  EXPECT_TRUE(
      PrintComparisonSheet(Channel(), materials, StressInput{}, ReportTarget::kScreen).IsFailed());
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{Utf8ToCp1252(kInvalidMaterialMessage)});
  EXPECT_TRUE(shown.empty());
}

// An HTML reader that no code of ours wrote finds the tables balanced and every name.
TEST_F(ComparisonSheetTest, TheHtmlPageReadsBackThroughAnIndependentParser) {
  ASSERT_TRUE(
      PrintComparisonSheet(Channel(), Materials(40), StressInput{}, ReportTarget::kHtmlFile));
  const ProgramRun run = RunProgram(
      "/usr/bin/python3", {VRK1_SOURCE_DIR "/tests/output/html_check.py", temp / "vrk1.htm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* text : {"42CrMo4", "S235JR", "18CrNiMo7-6", "Elastizitätsmodul",
                           "Festigkeiten bei d = 40 mm", "tables 4"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
  }
}

}  // namespace
}  // namespace vrk1::testing
