// File "Bericht (PDF)": the inputs, the diagrams ticked and the data sheet in one PDF whose
// every page says "Seite n von N", read back with poppler (pdfinfo, pdftotext, pdftoppm).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QStatusBar>
#include <filesystem>

#include "app/design_report.h"
#include "app/ui/main_window_fixture.h"
#include "output/sample_materials.h"
#include "support/modal.h"
#include "support/run_program.h"
#include "util/code_pages.h"

namespace vrk1::testing {
namespace {

class ReportPdfTest : public MainWindowFixture {
 protected:
  ReportPdfTest() {
    EXPECT_EQ(window.FormCreate(ParseCommandLine({})), std::nullopt);
    state.material = FullSampleMaterial();  // 42CrMo4, VER-09
    state.material.thickness = 40;
    state.stress = {150, 120, kLoadBending};
    state.TextLines = {"Antriebswelle", "Zeichnung 4711", ""};
    state.ProjectName = "welle";
    settings.cadFolder = folder.String();
    settings.tempFolder = settings.runFolder = folder.String();
  }
};

TEST_F(ReportPdfTest, InputsTheDiagramsTickedAndTheDataSheetOnNumberedPages) {
  std::vector<std::string> ticked;
  WhenModal([&ticked](QWidget* dialog) {
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
      if (box->isChecked()) ticked.push_back(box->text().toStdString());
    }
    static_cast<QDialog*>(dialog)->accept();
  });
  backend.Queue(ScriptedAnswer::File(folder / "welle-bericht"));
  const std::vector<std::string> pictureBefore = window.Plot().List().Lines();
  window.Menu().Action("mi_fileBericht")->trigger();
  EXPECT_FALSE(state.flags.AbortFlag);
  // The operating point's diagrams are offered ticked; the file is proposed beside the
  // drawings.
  EXPECT_EQ(ticked, (std::vector<std::string>{"Smith Biegung", "Haigh Biegung"}));
  EXPECT_EQ(backend.Events().back().preset, "welle-bericht.pdf");
  const std::string pdf = folder / "welle-bericht.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(window.Plot().List().Lines(), pictureBefore);  // the screen shows what it showed

  const ProgramRun info = RunProgram("/usr/bin/pdfinfo", {pdf});
  const size_t at = info.out.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info.out;
  const int pages = std::stoi(info.out.substr(at + 6));
  EXPECT_GE(pages, 4);  // inputs, two diagrams, at least one page of the data sheet
  const ProgramRun text = RunProgram("/usr/bin/pdftotext", {"-layout", pdf, "-"});
  const std::string& all = text.out;
  for (const std::string& words :
       {std::string("Bericht"), std::string("Antriebswelle"), std::string("42CrMo4"),
        std::string("Betriebspunkt:    Sigma m 150, Sigma a 120 MPa, Biegung, d = 40 mm"),
        std::string("Seite 2      Smith Biegung"), std::string("Haigh-Diagramm Biegung"),
        std::string("Sicherheit im Betriebspunkt"), "Seite 1 von " + std::to_string(pages),
        "Seite " + std::to_string(pages) + " von " + std::to_string(pages)}) {
    EXPECT_NE(all.find(words), std::string::npos) << words << "\n" << all;
  }
  (void)RunProgram("/usr/bin/pdftoppm",
                   {"-r", "40", "-png", pdf, std::string(VRK1_PICTURE_DIR) + "/bericht"});
  EXPECT_NE(window.statusBar()->currentMessage().toStdString().find("Seiten"), std::string::npos);
}

TEST_F(ReportPdfTest, WithoutAnOperatingPointTheQuickViewIsOffered) {
  state.stress = {};
  EXPECT_EQ(PreselectedReportDiagrams(state), (std::vector<DiagramKind>{DiagramKind::Overview}));
  state.shaft = ShaftInput{};
  EXPECT_EQ(PreselectedReportDiagrams(state),
            (std::vector<DiagramKind>{DiagramKind::Overview, DiagramKind::ShaftHaigh}));
  EXPECT_EQ(ReportDiagrams(state).back().kind, DiagramKind::ShaftHaigh);
  // Cancelled: nothing is written.
  WhenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
  window.Menu().Action("mi_fileBericht")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(std::filesystem::exists(folder / "welle-bericht.pdf"));
}

}  // namespace
}  // namespace vrk1::testing
