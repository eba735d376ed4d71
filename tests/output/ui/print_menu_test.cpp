// File "Drucken" of the main window reaches the named settings in the data folder's
// "printout.dbf": "Übernehmen Datenbank" stores the fields under the name typed, and
// "Datenbank" fills them from the record picked in the table browser.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrinter>

#include "graphics/ui/print_settings_dialog.h"
#include "material/ui/window_with_tables.h"
#include "support/modal.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

class PrintMenuTest : public vrk1::testing::WindowWithTablesTest {};

TEST_F(PrintMenuTest, DruckenStoresAndPicksNamedSettingsInTheDataFolder) {
  settings.dataFolder = folder.String();
  settings.printScaleX = 0.75;
  settings.printOriginY = 9;
  QString pickedScale, browserTitle;
  bool fitAfterPick = false;
  vrk1::testing::WhenModal([&](QWidget* modal) {
    auto* dialog = dynamic_cast<TForm_printconf*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->grab().save(QString(VRK1_PICTURE_DIR) + "/print_settings.png");
    backend.Queue(ScriptedAnswer::Text("Abnahme"));
    dialog->Button_appendClick();
    dialog->ScaleX()->setText("4");
    dialog->Fit()->setChecked(true);
    vrk1::testing::WhenModal([&](QWidget* browser) {
      browserTitle = browser->windowTitle();
      static_cast<QDialog*>(browser)->accept();
    });
    dialog->Button_dbClick();
    pickedScale = dialog->ScaleX()->text();
    fitAfterPick = dialog->Fit()->isChecked();
    dialog->Button_cancelClick();
  });
  window.Menu().Action("mi_fileprint")->trigger();
  EXPECT_EQ(pickedScale, "0.75");
  EXPECT_FALSE(fitAfterPick);
  EXPECT_TRUE(browserTitle.startsWith("Printout")) << browserTitle.toStdString();
  EXPECT_TRUE(std::filesystem::exists(folder / "printout.dbf"));
  EXPECT_EQ(tables.Browser().IsOpen(), false);
}

}  // namespace
}  // namespace vrk1
