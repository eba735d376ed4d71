// The main window's material commands on a small catalogue: the pick lists in the
// browser window, the data form for a new material, and deleting with its question.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <filesystem>

#include "app/program_state.h"
#include "app/shell.h"
#include "app/ui/main_window.h"
#include "graphics/ui/plot_area.h"
#include "material/material_access.h"
#include "material/ui/window_with_tables.h"
#include "support/modal.h"
#include "support/temp_folder.h"
#include "util/code_pages.h"
#include "util/platform/file_io.h"
#include "util/scripted_prompts.h"

namespace vrk1 {
namespace {

using vrk1::testing::WhenModal;

using vrk1::testing::PickRow;
// Adds nothing to the shared fixture; each test gets a fresh folder, catalogue and window.
class SelectionMenuTest : public vrk1::testing::WindowWithTablesTest {};

TEST_F(SelectionMenuTest, SelectionByGroupPicksGroupThenMaterial) {
  std::vector<QString> materials;
  QString groupTitle;
  WhenModal([&](QWidget* groups) {
    groupTitle = groups->windowTitle();
    // The material list opens from the group list's OK click, so its handler is set up first; it
    // records every ident offered.
    WhenModal([&](QWidget* list) { PickRow(list, "B1", &materials); });
    // nullptr because the rows of the group list are not recorded.
    PickRow(groups, "1", nullptr);
  });
  window.Menu().Action("mi_EditSelectVrkTyp")->trigger();
  EXPECT_TRUE(groupTitle.startsWith("Werkstoffgruppe")) << groupTitle.toStdString();
  // Group 1 holds A1 and B1, offered in that order.
  EXPECT_EQ(materials, (std::vector<QString>{"A1", "B1"}));
  EXPECT_EQ(state.material.base.identCode, "B1");
  EXPECT_EQ(state.material.group.groupNo, 1);
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_FALSE(tables.Browser().IsOpen());
}

TEST_F(SelectionMenuTest, CancelledPickListKeepsTheMaterial) {
  // A10 is made current first; its name C45 is checked after the cancelled list.
  ASSERT_TRUE(tables.Database().SelectMaterial("A10", state.material));
  // Rejecting the pick list sets AbortFlag and leaves the current material as it was.
  WhenModal([](QWidget* list) { static_cast<QDialog*>(list)->reject(); });
  window.Menu().Action("mi_editSelectVrkComp")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(state.material.base.name, "C45");
  EXPECT_FALSE(tables.Browser().IsOpen());
}

TEST_F(SelectionMenuTest, ChosenMaterialIsNewWorkThatTheTitleNamesAndQuitOffersToSave) {
  state.ProjectName = "welle";
  state.DataFolder = folder.String();
  // The caption is refreshed with the project name set, so the later title can name the project
  // the new work came from.
  window.RefreshCaption();
  WhenModal([](QWidget* list) { PickRow(list, "A1", nullptr); });
  window.Menu().Action("mi_editSelectVrk")->trigger();
  ASSERT_EQ(state.material.base.identCode, "A1");
  // Picking a material starts new work: the project name is cleared, DataChanged is set, and the
  // title says "neu, aus welle.vrk".
  EXPECT_EQ(state.ProjectName, "");
  EXPECT_TRUE(state.DataChanged);
  EXPECT_EQ(window.windowTitle(), "VRK1  -  Werkstoffdatenbank  -  (neu, aus welle.vrk)");

  // The window is shown so that close() goes through the question asked before work is discarded.
  window.show();
  backend.Queue(ScriptedAnswer::Button(1));  // Nein: the program stays open
  // close() returns false while the window stays open.
  EXPECT_FALSE(window.close());
  // The last scripted event is the question just asked; its options carry & accelerators, and the
  // third is converted to Cp1252 because the backend's texts are compared in that code page.
  const ScriptedEvent question = backend.Events().back();
  EXPECT_EQ(question.text, "Bisherige Eingaben verwerfen ?");
  EXPECT_EQ(question.options,
            (std::vector<std::string>{"&Ja", "&Nein", Utf8ToCp1252("Speichern &unter…")}));
  // "Speichern unter…" then a cancelled file dialog: nothing is lost, the program stays.
  backend.Queue(ScriptedAnswer::Button(2));
  // The second answer cancels the file dialog that "Speichern unter…" opens.
  backend.Queue(ScriptedAnswer::Cancel());
  EXPECT_FALSE(window.close());
  // "Speichern unter…" with a name: the new work is written, then the program ends.
  backend.Queue(ScriptedAnswer::Button(2));
  // The name is given without extension; the save adds ".vrk", as the path read below shows.
  backend.Queue(ScriptedAnswer::File(folder.String() + "/welle_a1"));
  EXPECT_TRUE(window.close());
  const auto saved = platform::ReadWholeFile(folder.String() + "/welle_a1.vrk");
  ASSERT_TRUE(saved.has_value());
  // The saved project contains the ident of the picked material.
  EXPECT_NE(saved->find("A1"), std::string::npos);
}

TEST_F(SelectionMenuTest, DiscardingTheNewWorkEndsTheProgram) {
  state.ProjectName = "welle";
  WhenModal([](QWidget* list) { PickRow(list, "A1", nullptr); });
  window.Menu().Action("mi_editSelectVrk")->trigger();
  window.show();
  // Button 0 answers the question with its first option, "&Ja", so the work is discarded and
  // close() succeeds.
  backend.Queue(ScriptedAnswer::Button(0));
  EXPECT_TRUE(window.close());
}

TEST_F(SelectionMenuTest, NewMaterialFromTheDataFormIsFoundAgain) {
  WhenModal([](QWidget* form) {
    auto* ident = form->findChild<QLineEdit*>("Edit_key");
    auto* group = form->findChild<QComboBox*>("ComboBox_typ");
    // The ASSERT only leaves the lambda if a widget is not found.
    ASSERT_TRUE(ident && group);
    EXPECT_EQ(ident->text(), "");
    // The combo box is filled from the group table, which has three groups.
    EXPECT_EQ(group->count(), 3);  // from the group table
    ident->setText("N5");
    form->findChild<QLineEdit*>("Edit_mue")->setText("0.3");
    form->findChild<QLineEdit*>("Edit_srcbase")->setText("Werkszeugnis 3.1");  // new values
    // Index 1 is the group that ends up as groupNo 5 below.
    group->setCurrentIndex(1);
    form->findChild<QPushButton*>("Button_ok")->click();
  });
  window.Menu().Action("mi_editNeuVrk")->trigger();
  // The messages are printed if the check fails, to show why the form refused.
  EXPECT_FALSE(state.flags.AbortFlag) << ::testing::PrintToString(backend.Messages());
  EXPECT_EQ(state.material.base.identCode, "N5");
  EXPECT_EQ(state.material.group.groupNo, 5);
  CurrentMaterial again;
  // A fresh CurrentMaterial is looked up so the check proves N5 was written to the table and not
  // only into state.
  EXPECT_TRUE(tables.Database().SelectMaterial("N5", again));
}

TEST_F(SelectionMenuTest, NewMaterialFormStaysOpenThroughEachRefusal) {
  ASSERT_TRUE(tables.Database().SelectMaterial("A10", state.material));
  std::vector<std::string> shownWhileOpen;
  WhenModal([&](QWidget* form) {
    auto* group = form->findChild<QComboBox*>("ComboBox_typ");
    // The group of the last chosen material, A10, is preselected; the entry starts with the number
    // padded to two characters.
    EXPECT_EQ(group->currentText().left(2), " 5");  // the group of the material chosen last
    form->findChild<QLineEdit*>("Edit_name")->setText("Neu");
    form->findChild<QLineEdit*>("Edit_mue")->setText("0.28");
    form->findChild<QLineEdit*>("Edit_srcbase")->setText("Werkszeugnis 3.1");  // new values
    auto* ident = form->findChild<QLineEdit*>("Edit_key");
    auto* ok = form->findChild<QPushButton*>("Button_ok");
    // Three tries: an empty ident is refused, an existing ident A1 is refused, N7 is accepted and
    // closes the form.
    for (const char* typed : {"", "A1", "N7"}) {
      ident->setText(typed);
      ok->click();
      // After a refusal the form is still open with its typed values, and the current material is
      // still A10.
      if (form->isVisible()) {
        EXPECT_EQ(form->findChild<QLineEdit*>("Edit_name")->text(), "Neu");
        shownWhileOpen.push_back(state.material.base.identCode);
      }
    }
  });
  const size_t before = backend.Messages().size();  // start-up may have said something
  window.Menu().Action("mi_editNeuVrk")->trigger();
  const std::vector<std::string> all = backend.Messages();
  const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Exactly one message for each refusal; the accepted N7 adds none.
  EXPECT_EQ(said, (std::vector<std::string>{"Ident Code fehlt !",
                                            "Ident Code A1 ist schon vorhanden !"}));
  // Two entries because only the two refused clicks kept the form open.
  EXPECT_EQ(shownWhileOpen, (std::vector<std::string>{"A10", "A10"}));
  EXPECT_EQ(state.material.base.identCode, "N7");
  // The preselected group 5 is kept for the new material.
  EXPECT_EQ(state.material.group.groupNo, 5);
  EXPECT_FALSE(state.material.materialInvalid);
  EXPECT_TRUE(state.DataChanged);
}

TEST_F(SelectionMenuTest, CancelledNewMaterialLeavesTheCurrentOneValid) {
  ASSERT_TRUE(tables.Database().SelectMaterial("A10", state.material));
  WhenModal([](QWidget* form) { form->findChild<QPushButton*>("Button_cancel")->click(); });
  window.Menu().Action("mi_editNeuVrk")->trigger();
  EXPECT_EQ(state.material.base.identCode, "A10");
  // Cancelling the form does not leave the current material marked invalid.
  EXPECT_FALSE(state.material.materialInvalid);
  EXPECT_TRUE(state.flags.AbortFlag);
}

TEST_F(SelectionMenuTest, DeletedMaterialIsRefusedByEditAndDelete) {
  ASSERT_TRUE(tables.Database().SelectMaterial("A1", state.material));
  // The scripted yes answers the question asked before deleting.
  backend.Queue(ScriptedAnswer::YesNo(true));
  window.Menu().Action("mi_editDelVrk")->trigger();
  // The deleted material stays current but is marked invalid.
  EXPECT_TRUE(state.material.materialInvalid);
  window.Menu().Action("mi_EditEditVrk")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  // Editing the invalid material is refused with the invalid-material message, in Cp1252 like all
  // backend texts.
  EXPECT_EQ(backend.Messages().back(), Utf8ToCp1252(kInvalidMaterialMessage));
}

TEST_F(SelectionMenuTest, FileNewStartsFreshWorkThroughEveryDialog) {
  state.ProjectName = "alt";
  state.TextLines = {"a", "b", "c"};
  // A log entry is added so that the new work's empty log shows it was reset.
  ASSERT_TRUE(state.changeLog.AddEntry("01.01.2026"));
  std::vector<std::string> steps;
  // File New runs the text lines, group list, pick list and stress dialog in turn; each handler is
  // set up before the click that opens the next dialog.
  WhenModal([&](QWidget* text) {
    // Only the text dialog and the stress dialog record their object names, so two steps are
    // expected.
    steps.push_back(text->objectName().toStdString());
    text->findChild<QLineEdit*>("Edit_bemerk1")->setText("Welle");
    WhenModal([&](QWidget* groups) {
      WhenModal([&](QWidget* list) {
        WhenModal([&](QWidget* stress) {
          steps.push_back(stress->objectName().toStdString());
          stress->findChild<QPushButton*>("Button_ok")->click();
        });
        PickRow(list, "A10", nullptr);
      });
      PickRow(groups, "5", nullptr);
    });
    text->findChild<QPushButton*>("Button_ok")->click();
  });
  window.Menu().Action("mi_fileNew")->trigger();
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_FALSE(state.flags.AbortFlag);
  EXPECT_EQ(state.ProjectName, "");
  // Only the first line typed survives; the other two lines are cleared, not kept from the old
  // work.
  EXPECT_EQ(state.TextLines, (std::array<std::string, 3>{"Welle", "", ""}));
  // A10 is the material named C45.
  EXPECT_EQ(state.material.base.name, "C45");
  EXPECT_TRUE(state.DataChanged);
  EXPECT_TRUE(state.changeLog.IsUntouched());  // the new work's log starts empty
}

TEST_F(SelectionMenuTest, FileNewAbandonedInTheGroupListLeavesTheProjectOpenBeforeWhole) {
  ASSERT_TRUE(tables.Database().SelectMaterial("A10", state.material));
  state.material.thickness = 40;
  state.stress = {150, 120, kLoadBending};
  state.TextLines = {"Welle 1", "", ""};
  state.ProjectName = "welle";
  ASSERT_TRUE(state.changeLog.AddEntry("01.01.2026"));
  window.RefreshCaption();
  // A diagram is drawn so that its plot lines can be compared after the abandoned File New.
  window.ShowDiagram(DiagramKind::HaighBending);
  const std::vector<std::string> picture = window.Plot().List().Lines();
  ASSERT_FALSE(picture.empty());
  const QString title = window.windowTitle();
  // The three lines filled in, then Abbrechen in the group list.
  WhenModal([](QWidget* text) {
    text->findChild<QLineEdit*>("Edit_bemerk1")->setText("Neue Welle");
    WhenModal([](QWidget* groups) { groups->findChild<QPushButton*>("Button_cancel")->click(); });
    text->findChild<QPushButton*>("Button_ok")->click();
  });
  window.Menu().Action("mi_fileNew")->trigger();
  window.Area().resize(800, 600);
  // The rendered image is only saved for viewing; nothing is asserted on it.
  window.Area().RenderImage().save(QString(VRK1_PICTURE_DIR) + "/neu_abgebrochen.png");
  EXPECT_TRUE(state.flags.AbortFlag);
  // The text typed into the first dialog is dropped because the group list was cancelled.
  EXPECT_EQ(state.TextLines, (std::array<std::string, 3>{"Welle 1", "", ""}));
  EXPECT_EQ(state.material.base.identCode, "A10");
  EXPECT_EQ(state.material.thickness, 40);
  EXPECT_EQ(state.stress.meanStress, 150);
  EXPECT_EQ(state.stress.amplitude, 120);
  EXPECT_EQ(state.ProjectName, "welle");
  EXPECT_EQ(state.changeLog.ChangeCount(), 1);
  EXPECT_EQ(window.windowTitle(), title);
  // The diagram is unchanged, as are the project name, log and title.
  EXPECT_EQ(window.Plot().List().Lines(), picture);
}

TEST_F(SelectionMenuTest, FileNewStopsWhenTheTextLinesAreCancelled) {
  // A sentinel ident set without a catalogue lookup, to see that nothing overwrites it.
  state.material.base.identCode = "keep";
  WhenModal([](QWidget* text) { text->findChild<QPushButton*>("Button_cancel")->click(); });
  window.Menu().Action("mi_fileNew")->trigger();
  EXPECT_TRUE(state.flags.AbortFlag);
  EXPECT_EQ(state.material.base.identCode, "keep");
  // DataChanged stays false since no step of File New was completed.
  EXPECT_FALSE(state.DataChanged);
}

}  // namespace
}  // namespace vrk1
