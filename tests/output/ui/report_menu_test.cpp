// The main window's report commands on a small catalogue: the data sheet in the text
// viewer, the material list and the remarks report as TXT files, and the data sheet
// handed to the spreadsheet program with the configured target kept.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>

#include "material/ui/window_with_tables.h"
#include "output/output_channel.h"
#include "support/modal.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

class ReportMenuTest : public vrk1::testing::WindowWithTablesTest {
 protected:
  std::string Temp(const std::string& name) const { return settings.tempFolder + "/" + name; }
};

TEST_F(ReportMenuTest, AusdruckShowsTheReReadDataSheetInTheViewer) {
  state.material.base.identCode = "A10";
  QString title, text;
  vrk1::testing::WhenModal([&](QWidget* viewer) {
    title = viewer->windowTitle();
    text = viewer->findChild<QPlainTextEdit*>("Memo_text")->toPlainText();
    viewer->resize(760, 900);
    viewer->grab().save(QString(VRK1_PICTURE_DIR) + "/data_sheet_viewer.png");
    static_cast<QDialog*>(viewer)->accept();
  });
  window.Menu().Action("mi_ViewStandard")->trigger();
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_EQ(title.toStdString(), "VRK1 - " + Temp("outwin.txt"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("WERKSTOFF:                        C45")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("Vergütungsstahl(5)")));
  EXPECT_TRUE(text.contains(QString::fromUtf8("╔═"))) << text.toStdString();
  EXPECT_FALSE(text.contains(".vrk"));  // no project: the project line stays empty
  EXPECT_EQ(state.material.base.name, "C45");
  EXPECT_FALSE(std::filesystem::exists(Temp("$OUT1.TMP")));  // deleted after the viewer
}

TEST_F(ReportMenuTest, AusdruckWithoutAMaterialSaysSo) {
  window.Menu().Action("mi_ViewStandard")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages().back(),
            Utf8ToCp1252("Ungültige Werstoffdaten !  Bitte neuen Werkstoff wählen !"));
}

TEST_F(ReportMenuTest, GesamtlisteAndTheRemarksReportGoToTheConfiguredTarget) {
  settings.textDevice = ReportTargetNumber(ReportTarget::kTxtFile);
  window.Menu().Action("mi_viewGesamtliste")->trigger();
  const std::string list = platform::ReadWholeFile(Temp("$$$1.txt")).value_or("");
  EXPECT_EQ(list.substr(0, 30), "Ident Nr.\tBezeichnung\tWkst Nr.");
  EXPECT_NE(list.find("A10\tC45\t"), std::string::npos) << list;

  QAction* remarksItem = window.Menu().Action("mi_viewErrorMessages");
  settings.helpLevel = 0;  // no result picture, whose drawing collects remarks of its own
  settings.ResultGraphic = 0;
  window.RefreshView();
  EXPECT_FALSE(remarksItem->isEnabled());
  state.remarks.Add("Sigma W fehlt");
  window.RefreshView();
  ASSERT_TRUE(remarksItem->isEnabled());
  remarksItem->trigger();
  EXPECT_NE(platform::ReadWholeFile(Temp("$$$2.txt")).value_or("").find("Sigma W fehlt\t"),
            std::string::npos);
}

TEST_F(ReportMenuTest, PrintoutToExcelKeepsTheConfiguredTarget) {
  state.material.base.identCode = "A10";
  ASSERT_TRUE(tables.Database().SelectMaterial("A10", state.material));
  settings.textDevice = ReportTargetNumber(ReportTarget::kHtmlFile);
  settings.askTextDevice = true;
  settings.spreadsheetProgram = "true";
  window.Menu().Action("mi_olePrintoutExcel")->trigger();
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_NE(platform::ReadWholeFile(Temp("$$1.txt")).value_or("").find("Zugfestigkeit\tRm\tMPa"),
            std::string::npos);
  EXPECT_EQ(settings.textDevice, ReportTargetNumber(ReportTarget::kHtmlFile));
  EXPECT_TRUE(settings.askTextDevice);
  settings.spreadsheetProgram = "kein-tabellenprogramm-vrk1";
  window.Menu().Action("mi_olePrintoutExcel")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(backend.Messages().back(),
            "Excel kann nicht gestartet werden: kein-tabellenprogramm-vrk1 not found !");
  EXPECT_FALSE(std::filesystem::exists(Temp("$$2.txt")));  // and nothing else happens
}

}  // namespace
}  // namespace vrk1
