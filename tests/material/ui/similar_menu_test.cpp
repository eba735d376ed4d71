// Edit, "Ähnliche Werkstoffe" in the main window on the similarity catalogue: the dialog
// lists the neighbours of REF nearest first with their differences, searches again with
// another tolerance or in all groups, and makes the one picked current or adds it to the
// comparison.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "app/material_comparison.h"
#include "material/ui/window_with_tables.h"
#include "support/modal.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

// Fixture built on the similarity catalogue with REF made current, so every test searches around
// REF.
class SimilarMenuTest : public vrk1::testing::WindowWithTablesTest {
 protected:
  SimilarMenuTest() : WindowWithTablesTest(vrk1::testing::MakeSimilarityCatalogue) {
    EXPECT_TRUE(tables.Database().SelectMaterial("REF", state.material));
  }
  // Collects the text of one column in row order; each cell must hold an item.
  static std::vector<QString> Column(QTableWidget* grid, int column) {
    std::vector<QString> texts;
    for (int row = 0; row < grid->rowCount(); ++row)
      texts.push_back(grid->item(row, column)->text());
    return texts;
  }
  // Selects each row whose first column equals ident.
  static void SelectIdent(QTableWidget* grid, const QString& ident) {
    for (int row = 0; row < grid->rowCount(); ++row) {
      if (grid->item(row, 0)->text() == ident) grid->selectRow(row);
    }
  }
};

TEST_F(SimilarMenuTest, NearestFirstAnotherToleranceAndThePickMadeCurrent) {
  settings.makerFolder = std::string(VRK1_SOURCE_DIR) + "/data/help";
  WhenModal([&](QWidget* dialog) {
    auto* grid = dialog->findChild<QTableWidget*>("StringGrid_treffer");
    ASSERT_NE(grid, nullptr);
    // With the default tolerance three neighbours are listed, nearest first.
    EXPECT_EQ(Column(grid, 0), (std::vector<QString>{"C3", "C1", "C4"}));
    // C1: Rm +3.3, Re +2.5, A5 −5.1, E and rho equal, distance 2.7; C3 lacks A5, E, rho.
    EXPECT_EQ(grid->item(1, 3)->text(), "+3.3");
    EXPECT_EQ(grid->item(1, 5)->text(), "-5.1");
    EXPECT_EQ(grid->item(1, 6)->text(), "0.0");
    EXPECT_EQ(grid->item(1, 8)->text(), "2.7");
    // "-" marks a difference that cannot be formed because C3 lacks the value.
    EXPECT_EQ(grid->item(0, 5)->text(), "-");
    EXPECT_EQ(grid->item(1, 2)->text(), "3");
#ifdef VRK1_PICTURE_DIR
    // The picture is only saved when a picture folder is configured.
    dialog->grab().save(VRK1_PICTURE_DIR "/similar_dialog.png");
#endif
    const size_t before = backend.Messages().size();
    dialog->findChild<QPushButton*>("Button_help")->click();
    // The help button adds exactly one message, starting with the dialog's help heading.
    ASSERT_EQ(backend.Messages().size(), before + 1);
    EXPECT_EQ(backend.Messages().back().rfind(Utf8ToCp1252("Ähnliche Werkstoffe: "), 0), 0u);
    // A tolerance of 3 leaves only C3; 10 widens the search again so that C1 can be selected.
    dialog->findChild<QSpinBox*>("SpinEdit_toleranz")->setValue(3);
    dialog->findChild<QPushButton*>("Button_suchen")->click();
    EXPECT_EQ(Column(grid, 0), (std::vector<QString>{"C3"}));
    dialog->findChild<QSpinBox*>("SpinEdit_toleranz")->setValue(10);
    dialog->findChild<QPushButton*>("Button_suchen")->click();
    SelectIdent(grid, "C1");
    // Übernehmen makes the selected row's material current and closes the dialog.
    dialog->findChild<QPushButton*>("Button_uebernehmen")->click();
  });
  window.Menu().Action("mi_editAehnlich")->trigger();
  EXPECT_EQ(state.material.base.identCode, "C1");
  // sigmaBW 310 comes from C1's own record, showing the whole record was loaded, not just the
  // ident.
  EXPECT_EQ(state.material.fatigue.sigmaBW, 310);
  EXPECT_TRUE(state.DataChanged);
  EXPECT_FALSE(tables.Browser().IsOpen());
}

TEST_F(SimilarMenuTest, ThePickJoinsTheComparison) {
  // The dialog is opened once for each ident; each pick goes to the comparison, not to the current
  // material.
  for (const char* ident : {"C2", "C4"}) {
    WhenModal([&](QWidget* dialog) {
      // C2 is a structural steel: found in all groups only.
      dialog->findChild<QCheckBox*>("CheckBox_alleGruppen")->setChecked(true);
      dialog->findChild<QPushButton*>("Button_suchen")->click();
      SelectIdent(dialog->findChild<QTableWidget*>("StringGrid_treffer"), ident);
      dialog->findChild<QPushButton*>("Button_vergleich")->click();
    });
    window.Menu().Action("mi_editAehnlich")->trigger();
  }
  EXPECT_EQ(state.material.base.identCode, "REF");
  // The current material is passed in; the two picks follow in entries 1 and 2 in the order added.
  const std::vector<CurrentMaterial> compared = window.Comparison().Materials(state.material);
  ASSERT_EQ(compared.size(), 3u);
  EXPECT_EQ(compared[1].base.identCode, "C2");
  EXPECT_EQ(compared[1].group.groupNo, 1);
  EXPECT_EQ(compared[2].base.identCode, "C4");
}

TEST_F(SimilarMenuTest, ClosingTheDialogChangesNothing) {
  // Cancel closes the dialog without picking, so REF stays current and the comparison stays empty.
  WhenModal([](QWidget* dialog) { dialog->findChild<QPushButton*>("Button_cancel")->click(); });
  window.Menu().Action("mi_editAehnlich")->trigger();
  EXPECT_EQ(state.material.base.identCode, "REF");
  EXPECT_FALSE(window.Comparison().HasMaterials());
}

}  // namespace
}  // namespace vrk1
