// The data sheet's block "Wellennachweis nach DIN 743" on the text, TXT and HTML targets,
// compared with golden files, and the block of a check DIN 743 refuses.
#include "output/channel_fixture.h"
#include "output/data_sheet.h"
#include "output/sample_materials.h"
#include "shaft/readme_example.h"
#include "util/code_pages.h"

namespace vrk1::testing {
namespace {

// The README's shoulder on the full sample material made a Vergütungsstahl of the size
// classes of the README's 42CrMo4.
CurrentMaterial Steel() {
  CurrentMaterial m = FullSampleMaterial();
  m.group.groupNo = m.base.groupNo = 3;  // the catalogue's Vergütungsstahl
  m.size.size = {0, 16};
  m.size.siblings = {{"VER-44", {40, 100}, 900, 650}};
  return m;
}

class ShaftSheetTest : public ChannelFixture {
 protected:
  std::string Sheet(const CurrentMaterial& m, const ShaftInput& shaft, ReportTarget target) {
    EXPECT_TRUE(PrintDataSheet(Channel(), m, StressInput{}, target, shaft));
    switch (target) {
      case ReportTarget::kScreen:
        return shown.empty() ? "" : shown.back();
      case ReportTarget::kTxtFile:
        return Read("$$$" + std::to_string(Channel().ExportCounter()) + ".txt");
      default:
        return Read("vrk1.htm");
    }
  }
};

TEST_F(ShaftSheetTest, TheBlockOnEveryKindOfTarget) {
  settings.ruleStyle = 2;
  ExpectGolden(Sheet(Steel(), ReadmeShoulder(), ReportTarget::kScreen), "sheet_shaft_mode2.txt");
  settings.numbers.SpreadsheetDecimal = 2;
  ExpectGolden(Sheet(Steel(), ReadmeShoulder(), ReportTarget::kTxtFile),
               "sheet_shaft_txt_comma.txt");
  ExpectGolden(Sheet(Steel(), ReadmeShoulder(), ReportTarget::kHtmlFile), "sheet_shaft.htm");
}

TEST_F(ShaftSheetTest, EveryFactorAndTheVerdictStandInTheBlock) {
  const std::string sheet = Cp850ToUtf8(Sheet(Steel(), ReadmeShoulder(), ReportTarget::kScreen));
  for (const char* text : {"Wellennachweis nach DIN 743",
                           "DIN 743-1 bis -3 (2012), 42CrMo4",
                           "Absatz",
                           "Für d = 60 mm gilt VER-44 (40 < d <= 100 mm)",
                           "alpha",
                           "G'",
                           "n ",
                           "beta",
                           "K2(d)",
                           "K_F",
                           "sig.WK",
                           "psi",
                           "sig.ADK",
                           "K2F",
                           "gamma F",
                           "sig.FK",
                           "sig.mv",
                           "S_D",
                           "S_F",
                           "1.32",
                           "3.63",
                           "Wellennachweis nach DIN 743: erfüllt"}) {
    EXPECT_NE(sheet.find(text), std::string::npos) << text;
  }
}

TEST_F(ShaftSheetTest, ARefusedCheckSaysWhyAndShowsItsInput) {
  CurrentMaterial aluminium = PlainSampleMaterial();
  aluminium.group = {11, "Aluminium-Knetlegierung"};
  aluminium.base.groupNo = 11;
  const std::string sheet = Cp850ToUtf8(Sheet(aluminium, ReadmeShoulder(), ReportTarget::kScreen));
  // The refusal is wrapped to the sheet's width.
  EXPECT_NE(sheet.find("Wellennachweis nach DIN 743 nicht möglich für S235JR"), std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("(Aluminium-Knetlegierung): DIN 743 gilt nur für Wellen aus Stahl"),
            std::string::npos);
  EXPECT_NE(sheet.find("Absatz"), std::string::npos);
  EXPECT_EQ(sheet.find("S_D"), std::string::npos);
}

TEST_F(ShaftSheetTest, WithoutACheckTheSheetHasNoBlock) {
  EXPECT_TRUE(PrintDataSheet(Channel(), Steel(), StressInput{}, ReportTarget::kScreen));
  EXPECT_EQ(shown.back().find("Wellennachweis"), std::string::npos);
}

}  // namespace
}  // namespace vrk1::testing
