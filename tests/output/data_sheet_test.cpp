// The data sheet on every kind of target, compared with golden files.
#include "output/data_sheet.h"

#include <algorithm>

#include "output/channel_fixture.h"
#include "output/sample_materials.h"
#include "support/run_program.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1::testing {
namespace {

class DataSheetTest : public ChannelFixture {
 protected:
  // Writes the sheet and returns the report as the target keeps it (OEM for the text and
  // TXT targets, the page for HTML).
  std::string Sheet(const CurrentMaterial& m, ReportTarget target) {
    EXPECT_TRUE(PrintDataSheet(Channel(), m, StressInput{}, target));
    switch (target) {
      case ReportTarget::kScreen:
        return shown.empty() ? "" : shown.back();
      case ReportTarget::kTxtFile:
        return Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt");
      case ReportTarget::kHtmlFile:
        return Read("vrk1.htm");
      default:
        return "";
    }
  }
};

TEST_F(DataSheetTest, SheetsMatchTheirGoldenFiles) {
  struct Case {
    const char* golden;
    bool full;
    ReportTarget target;
    int mode;
    int units;
    double thickness;
    int txtDecimal;
  };
  const Case cases[] = {
      {"sheet_full_mode1_d40.txt", true, ReportTarget::kScreen, 1, 0, 40, 2},
      {"sheet_full_mode2_d40.txt", true, ReportTarget::kScreen, 2, 0, 40, 2},
      {"sheet_full_mode3_d40.txt", true, ReportTarget::kScreen, 3, 0, 40, 2},
      {"sheet_full_mode4_d40.txt", true, ReportTarget::kScreen, 4, 0, 40, 2},
      {"sheet_full_psi_d10.txt", true, ReportTarget::kScreen, 2, 1, 10, 2},
      {"sheet_full_txt_point_d40.txt", true, ReportTarget::kTxtFile, 2, 0, 40, 1},
      {"sheet_full_txt_comma_psi_d40.txt", true, ReportTarget::kTxtFile, 2, 1, 40, 2},
      {"sheet_full_d40.htm", true, ReportTarget::kHtmlFile, 2, 0, 40, 2},
      {"sheet_plain_mode2_d10.txt", false, ReportTarget::kScreen, 2, 0, 10, 2},
      {"sheet_plain_psi_d40.txt", false, ReportTarget::kScreen, 2, 1, 40, 2},
  };
  for (const Case& c : cases) {
    settings.ruleStyle = c.mode;
    settings.numbers.UnitSystem = c.units;
    settings.numbers.SpreadsheetDecimal = c.txtDecimal;
    CurrentMaterial m = c.full ? FullSampleMaterial() : PlainSampleMaterial();
    m.thickness = c.thickness;
    ExpectGolden(Sheet(m, c.target), c.golden);
  }
}

// Each block of values ends with the line naming its source, as long as that takes.
TEST_F(DataSheetTest, SourcesStandUnderTheirBlocks) {
  CurrentMaterial m = SourcedSampleMaterial();
  settings.ruleStyle = 2;
  ExpectGolden(Sheet(m, ReportTarget::kScreen), "sheet_sources_mode2_d10.txt");
  ExpectGolden(Sheet(m, ReportTarget::kHtmlFile), "sheet_sources_d10.htm");
  settings.numbers.SpreadsheetDecimal = 1;
  ExpectGolden(Sheet(m, ReportTarget::kTxtFile), "sheet_sources_txt_d10.txt");
}

// DIN 743 named in the size-reduced block, and the safety factors of a bending operating
// point from the values that block shows.
TEST_F(DataSheetTest, SizeModelNamedAndSafetyAtTheOperatingPoint) {
  settings.sizeInfluence = SizeInfluence::Din743;
  CurrentMaterial m = FullSampleMaterial();
  m.group.groupNo = m.base.groupNo = 3;  // the catalogue's Vergütungsstahl
  m.thickness = 40;
  ASSERT_TRUE(PrintDataSheet(Channel(), m, {300, 150, kLoadBending}, ReportTarget::kScreen));
  ExpectGolden(shown.back(), "sheet_safety_din743_d40.txt");
  // A group DIN 743 does not cover keeps the classic factor and says so.
  m.group.groupNo = m.base.groupNo = 11;
  ASSERT_TRUE(PrintDataSheet(Channel(), m, {}, ReportTarget::kScreen));
  EXPECT_NE(shown.back().find(Oem("Größeneinfluss: klassisch, bezogen auf d = 10 mm (DIN 743 "
                                  "gilt nicht für diese Werkstoffgruppe)")),
            std::string::npos);
  EXPECT_EQ(shown.back().find("Sicherheit im Betriebspunkt"), std::string::npos);
}

TEST_F(DataSheetTest, AnInvalidMaterialWritesNothing) {
  CurrentMaterial m = FullSampleMaterial();
  m.materialInvalid = true;
  EXPECT_TRUE(PrintDataSheet(Channel(), m, StressInput{}, ReportTarget::kScreen).IsFailed());
  EXPECT_EQ(backend.Messages(), std::vector<std::string>{Utf8ToCp1252(kInvalidMaterialMessage)});
  EXPECT_TRUE(shown.empty());
}

// On the printer the sheet's sections follow each other on the page: a sheet that fits
// a page prints on one, a longer one breaks where a page is full, and every table goes
// on under its own column heads.
TEST_F(DataSheetTest, ThePrintedSheetFillsItsPages) {
  CurrentMaterial m = FullSampleMaterial();
  m.thickness = 40;
  const auto pagesOf = [](const std::string& report) {
    std::vector<std::vector<std::string>> pages(1);
    for (const std::string& line : SplitLines(report)) {
      if (line.starts_with("\f")) pages.emplace_back();
      if (!line.starts_with("\f")) pages.back().push_back(line);
    }
    return pages;
  };
  printerLines = 200;  // a long page: the whole sheet on it
  ASSERT_TRUE(PrintDataSheet(Channel(), m, {}, ReportTarget::kWindowsPrinter));
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(pagesOf(printed.back()).size(), 1u);
  // The same sheet took four A4 pages, one per section; 69 lines of Courier 10 fill 3.
  printerLines = 69;
  ASSERT_TRUE(PrintDataSheet(Channel(), m, {}, ReportTarget::kWindowsPrinter));
  const auto pages = pagesOf(printed.back());
  EXPECT_EQ(pages.size(), 3u);
  for (const auto& page : pages) EXPECT_LE(page.size(), 69u);
  std::string heads;
  for (const auto& page : pages) {
    for (const std::string& line : page) {
      if (line.find("Zeichen") != std::string::npos) heads += Trim(line) + "\n";
    }
  }
  EXPECT_EQ(heads.find("Einheit1"), std::string::npos) << heads;
  EXPECT_NE(heads.find("Einheit      Wert"), std::string::npos) << heads;
  EXPECT_NE(heads.find("Einheit min.       max."), std::string::npos) << heads;
}

// Whatever the printer's page holds, the safety block stays on one page with its title.
TEST_F(DataSheetTest, TheSafetyBlockIsNeverSplitAcrossPages) {
  CurrentMaterial m = FullSampleMaterial();
  m.thickness = 40;
  for (int lines = 30; lines <= 90; ++lines) {
    SCOPED_TRACE(lines);
    printerLines = lines;
    ASSERT_TRUE(
        PrintDataSheet(Channel(), m, {150, 120, kLoadBending}, ReportTarget::kWindowsPrinter));
    const std::string& report = printed.back();
    const auto pageOf = [&report](const std::string& words) {
      const size_t at = report.find(words);
      return at == std::string::npos ? -1 : std::count(report.begin(), report.begin() + at, '\f');
    };
    const long title = pageOf("Sicherheit im Betriebspunkt");
    ASSERT_NE(title, -1);
    EXPECT_EQ(pageOf("Mittelspannung"), title);
    EXPECT_EQ(pageOf("S_D: "), title);
  }
}

// An HTML reader that no code of ours wrote finds the tables balanced and the texts as
// the material holds them, in the character set the page names.
TEST_F(DataSheetTest, TheHtmlPageReadsBackThroughAnIndependentParser) {
  CurrentMaterial m = FullSampleMaterial();
  m.thickness = 40;
  Sheet(m, ReportTarget::kHtmlFile);
  const ProgramRun run = RunProgram(
      "/usr/bin/python3", {VRK1_SOURCE_DIR "/tests/output/html_check.py", temp / "vrk1.htm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The source lines stand between the tables of the values they name.
  for (const char* text :
       {"vergütet & <QT> \"fein\"", "Wälzlager & Wellen", "Elastizitätsmodul", "Molybdän",
        "42CrMo4 bei d = 40 mm", "Quelle: nicht angegeben",
        "Sig.bW, tau W: ungekerbter polierter Stab d = 10 mm, Stützzahl enthalten",
        "Hinweis: Die Bezeichnungen sind vergleichbar, nicht identisch.", "tables 5"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
  }
}

}  // namespace
}  // namespace vrk1::testing
