// CAD "Werkstoff exportieren" and Database "MatML importieren" in the main window on the
// small test catalogue: the dialog's choice is written and kept in the configuration, and
// the exported file comes back in as a new material with the file as its source.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/material_comparison.h"
#include "material/ui/window_with_tables.h"
#include "support/modal.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

class ExchangeMenuTest : public vrk1::testing::WindowWithTablesTest {
 protected:
  ExchangeMenuTest() { EXPECT_TRUE(tables.Database().SelectMaterial("A10", state.material)); }

  // Runs the export with the dialog answered: format, file.
  void Export(const char* formatButton, const std::string& path) {
    WhenModal([&](QWidget* dialog) {
      dialog->findChild<QRadioButton*>(formatButton)->click();
      dialog->findChild<QLineEdit*>("Edit_datei")->setText(QString::fromStdString(path));
      dialog->findChild<QPushButton*>("Button_ok")->click();
    });
    window.Menu().Action("mi_cadWerkstoffExport")->trigger();
  }
};

TEST_F(ExchangeMenuTest, TheExportWritesTheFileAndKeepsTheFormatInTheConfiguration) {
  EXPECT_TRUE(window.Menu().Action("mi_cadWerkstoffExport")->isEnabled());
  const std::string path = folder / "c45.xml";
  Export("RadioButton_matml", path);
  EXPECT_FALSE(state.flags.AbortFlag);
  const std::string xml = platform::ReadWholeFile(path).value_or("");
  EXPECT_NE(xml.find("<Name>C45</Name>"), std::string::npos);
  EXPECT_NE(xml.find("VRK1 Ident-Code: A10"), std::string::npos);
  EXPECT_EQ(settings.materialExportFormat, "matml");
  const std::string cfg = platform::ReadWholeFile(folder / "vrk1.cfg").value_or("");
  EXPECT_NE(cfg.find("Werkstoff-Export (inp/fcmat/fcmat1/matml)\r\nmatml\r\n"), std::string::npos);
}

TEST_F(ExchangeMenuTest, TheComparisonGoesIntoOneFile) {
  CurrentMaterial other;
  ASSERT_TRUE(tables.Database().SelectMaterial("A1", other));
  window.Comparison().AddMaterial(other);
  const std::string path = folder / "vergleich.inp";
  WhenModal([&](QWidget* dialog) {
    dialog->findChild<QRadioButton*>("RadioButton_inp")->click();
    dialog->findChild<QRadioButton*>("RadioButton_vergleich")->click();
    dialog->findChild<QLineEdit*>("Edit_datei")->setText(QString::fromStdString(path));
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  window.Menu().Action("mi_cadWerkstoffExport")->trigger();
  const std::string inp = platform::ReadWholeFile(path).value_or("");
  EXPECT_NE(inp.find("*MATERIAL, NAME=A10\n"), std::string::npos);
  EXPECT_NE(inp.find("*MATERIAL, NAME=A1\n"), std::string::npos);
}

TEST_F(ExchangeMenuTest, AnExportedFileComesBackAsANewMaterialWithItsSource) {
  const std::string path = folder / "c45.xml";
  Export("RadioButton_matml", path);
  backend.Queue(ScriptedAnswer::File(path));
  backend.Queue(ScriptedAnswer::Button(0));  // "Ja": take the materials over
  window.Menu().Action("mi_dbMatmlImport")->trigger();
  EXPECT_TRUE(backend.AllAnswered());
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_NE(Cp1252ToUtf8(backend.Messages().back()).find("1 Werkstoff importiert. Quelle: c45.xml"),
            std::string::npos);
  CurrentMaterial imported;
  ASSERT_TRUE(tables.Database().SelectMaterial("IMP-0001", imported));
  EXPECT_EQ(imported.base.name, "C45");
  EXPECT_EQ(imported.base.groupNo, 5);
  EXPECT_EQ(imported.base.rm, 650);
  EXPECT_EQ(imported.fatigue.sigmaBF, 520);
  EXPECT_TRUE(Cp850ToUtf8(imported.sources.text[0]).starts_with("MatML-Import aus c45.xml: "));
}

TEST_F(ExchangeMenuTest, AnImportDeclinedWritesNothing) {
  const std::string path = folder / "c45.xml";
  Export("RadioButton_matml", path);
  backend.Queue(ScriptedAnswer::File(path));
  backend.Queue(ScriptedAnswer::Button(1));  // "Nein"
  window.Menu().Action("mi_dbMatmlImport")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  CurrentMaterial imported;
  EXPECT_FALSE(tables.Database().SelectMaterial("IMP-0001", imported));
}

}  // namespace
}  // namespace vrk1
