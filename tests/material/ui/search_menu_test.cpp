// The Edit menu's "Werkstoffsuche" in the main window on the small catalogue: the dialog,
// the matches in the browser's pick list, the material picked made current, and the
// search kept in the configuration file without the settings changed for the run only.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/configuration.h"
#include "material/ui/window_with_tables.h"
#include "support/modal.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

// Fixture that only adds a reader for the configuration file in the program folder; it returns the
// whole text, or "" when ReadWholeFile yields no value.
class SearchMenuTest : public vrk1::testing::WindowWithTablesTest {
 protected:
  std::string ConfigurationText() {
    return platform::ReadWholeFile(ConfigurationPlace{state.ProgramFolder}.Path()).value_or("");
  }
};

// The configuration is written before helpLevel is changed, so the file keeps the older help
// level; reading it back later shows whether the search saved only its own section.
TEST_F(SearchMenuTest, MatchesArePickedAndTheSearchIsKept) {
  // A configuration on disk, then a setting changed for this run only.
  ASSERT_TRUE(WriteConfiguration(ConfigurationPlace{state.ProgramFolder}, settings, prompts));
  settings.helpLevel = 2;
  std::vector<QString> offered;
  QString listTitle;
  // The inner handler for the pick list is set up before the OK click at the end, because that
  // click opens the list while the search dialog is still open.
  WhenModal([&](QWidget* dialog) {
    auto* from = dialog->findChild<QLineEdit*>("Edit_RM_von");
    from->setText("300");
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to act like
    // typing; that is what rebuilds the filter line from the range fields.
    emit from->textEdited(from->text());
    // A lower bound of 300 with no upper bound gives the single condition "RM >= 300".
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Edit_filter")->text(), "RM >= 300");
    WhenModal([&](QWidget* list) {
      listTitle = list->windowTitle();
      auto* grid = list->findChild<QTableView*>("RdGrid1");
      const QAbstractItemModel* model = grid->model();
      for (int row = 0; row < model->rowCount(); ++row) {
        // The first-column text is trimmed so that padding in the cells does not stop the
        // comparison with plain idents.
        offered.push_back(model->index(row, 0).data().toString().trimmed());
      }
      // Row 1 is the second match, A10 given the rows A1, A10, so A10 is what the pick must make
      // current.
      grid->setCurrentIndex(model->index(1, 0));
      list->findChild<QPushButton*>("Button_ok")->click();
    });
    dialog->findChild<QPushButton*>("Button_ok")->click();
  });
  // The trigger runs the whole chain of modal dialogs before it returns, so every check below sees
  // the final state.
  window.Menu().Action("mi_editSearchVrk")->trigger();
  EXPECT_EQ(offered, (std::vector<QString>{"A1", "A10"}));
  EXPECT_TRUE(listTitle.startsWith(QString::fromUtf8("Werkstoff wählen")))
      << listTitle.toStdString();
  // The list title carries the match count, 2 here, the same as the two rows offered.
  EXPECT_TRUE(listTitle.contains("2 Treffer")) << listTitle.toStdString();
  EXPECT_EQ(state.material.base.identCode, "A10");
  EXPECT_TRUE(state.DataChanged);
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_FALSE(tables.Browser().IsOpen());

  const std::string text = ConfigurationText();
  // The saved section holds the heading, the range form and the filter expression on CRLF lines:
  // from 300 with no upper bound becomes "RM=300..", with RM as the sort key.
  EXPECT_NE(text.find("Werkstoffsuche\r\nRM=300..;SORT=RM\r\nRM >= 300\r\n"), std::string::npos)
      << text;
  Settings read;
  ConfigurationPlace place{state.ProgramFolder};
  // Reading through ReadConfiguration rather than searching the text checks that the saved filter
  // is parsed back into lastSearchFilter.
  ASSERT_TRUE(ReadConfiguration(place, read, ""));
  EXPECT_EQ(read.lastSearchFilter, "RM >= 300");
  EXPECT_EQ(read.helpLevel, 1);  // not saved by the search
}

TEST_F(SearchMenuTest, HelpButtonAndF1ShowTheSearchsHelp) {
  // makerFolder points at the help data so that a help text can be found for the dialog.
  settings.makerFolder = std::string(VRK1_SOURCE_DIR) + "/data/help";
  WhenModal([](QWidget* dialog) {
    dialog->findChild<QPushButton*>("Button_help")->click();
    auto* from = dialog->findChild<QLineEdit*>("Edit_RM_von");
    from->setFocus();
    // F1 goes to the focused line edit, so the help must also be reached from a child field and
    // not only from the button.
    QTest::keyClick(from, Qt::Key_F1);
    // Cancel ends the dialog so that the trigger returns and the messages can be counted.
    dialog->findChild<QPushButton*>("Button_cancel")->click();
  });
  const size_t before = backend.Messages().size();
  window.Menu().Action("mi_editSearchVrk")->trigger();
  const std::vector<std::string> messages = backend.Messages();
  // Exactly two new messages, one for the button and one for F1.
  ASSERT_EQ(messages.size(), before + 2);
  for (size_t i = before; i < messages.size(); ++i) {
    // rfind with position 0 checks for a prefix: both messages start with the search's help text.
    EXPECT_EQ(messages[i].rfind("Werkstoffsuche: Bereiche", 0), 0u) << messages[i];
  }
}

TEST_F(SearchMenuTest, NoMatchKeepsTheDialogAndTheMaterial) {
  // A1 is made current first so that the test can show a failed search leaves it in place.
  ASSERT_TRUE(tables.Database().SelectMaterial("A1", state.material));
  const size_t shownBefore = backend.Messages().size();  // the start's own messages
  WhenModal([&](QWidget* dialog) {
    // The expression is typed straight into the filter field; nothing in the catalogue passes RM >
    // 5000.
    dialog->findChild<QLineEdit*>("Edit_filter")->setText("RM > 5000");
    dialog->findChild<QPushButton*>("Button_ok")->click();
    // A search without matches keeps the dialog open for another try instead of closing it.
    EXPECT_TRUE(dialog->isVisible());
    // An incomplete expression makes the parser fail; its error is shown and the dialog again
    // stays open.
    dialog->findChild<QLineEdit*>("Edit_filter")->setText("RM >");
    dialog->findChild<QPushButton*>("Button_ok")->click();
    EXPECT_TRUE(dialog->isVisible());
    // QWidget has no reject, so the dialog is cast to QDialog to close it as cancelled.
    static_cast<QDialog*>(dialog)->reject();
  });
  window.Menu().Action("mi_editSearchVrk")->trigger();
  const std::vector<std::string> all = backend.Messages();
  // Only the messages since the trigger are kept, so start-up messages do not shift the indexes.
  const std::vector<std::string> shown(all.begin() + static_cast<std::ptrdiff_t>(shownBefore),
                                       all.end());
  ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
  EXPECT_EQ(shown[0].rfind("Kein Werkstoff", 0), 0u);
  EXPECT_NE(shown[1].find("Fehler in dBASE-Ausdruck : RM > [AssignExpr]"), std::string::npos)
      << shown[1];
  EXPECT_EQ(state.material.base.identCode, "A1");
  EXPECT_FALSE(state.DataChanged);
  // Ending the dialog by reject sets AbortFlag, while the current material and DataChanged stay as
  // they were.
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_FALSE(tables.Browser().IsOpen());
  EXPECT_EQ(ConfigurationText(), "");  // nothing searched, nothing written
}

}  // namespace
}  // namespace vrk1
