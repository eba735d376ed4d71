// The selection commands on the small catalogue with a scripted pick list and data form:
// by group with the group's filter, the whole table, the comparison table with and
// without a base row, editing, deleting and a new material.
#include "material/material_selection.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "dbf/test_support.h"
#include "material/catalogue_fixture.h"
#include "material/material_database.h"
#include "material/material_tables.h"
#include "util/code_pages.h"
#include "util/scripted_prompts.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

namespace fs = std::filesystem;

class MaterialSelectionTest : public testing::CatalogueTest {
 protected:
  // A text as the message boxes show it.
  static std::string Shown(const char* utf8) { return Utf8ToCp1252(utf8); }
  // The pick list answers in order: the ident code (or group number) of the row to
  // confirm, or "" for Cancel. Records the titles and the keys the list offered.
  bool Pick(const std::string& title) {
    titles_.push_back(title);
    EXPECT_FALSE(picks_.empty()) << "unexpected pick list " << title;
    if (picks_.empty()) return false;
    const std::string answer = picks_.front();
    picks_.pop_front();
    offered_.clear();
    positionedOn_ = Trim(browser_.FieldText(1));
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      offered_.push_back(Trim(browser_.FieldText(1)));
    }
    if (answer.empty()) return false;
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      if (Trim(browser_.FieldText(1)) == answer) return true;
    }
    ADD_FAILURE() << answer << " not offered";
    return false;
  }
  Outcome Form(CurrentMaterial& m, const SelectionServices::FormCheck& check) {
    formSawIdent_ = m.base.identCode;
    if (!formEdit_) return Outcome::Cancelled();
    CurrentMaterial typed = m;
    formEdit_(typed);
    // A refusal keeps the form open; this user then gives up.
    if (check && !check(typed)) return Outcome::Cancelled();
    m = typed;
    return Outcome::Done();
  }
  void Select(const std::string& ident) { ASSERT_TRUE(db_.SelectMaterial(ident, m_)); }
  // Appends a comparison row whose material has no base row.
  void AddOrphanComparison() {
    browser_.OpenTable(File("db/vrk1comp.dbf"));
    browser_.ClearRecord();
    browser_.SetFieldText(1, "Z7");
    browser_.SetFieldText(5, "GG-25");
    ASSERT_TRUE(browser_.AppendWithLock());
    browser_.CloseTable();
  }
  // The ident codes of a table's rows not marked deleted, in file order.
  std::vector<std::string> LiveRows(const std::string& table) {
    std::vector<std::string> rows;
    browser_.OpenTable(File("db/" + table + ".dbf"));
    for (uint32_t r = 1; r <= browser_.RecCount(); ++r) {
      browser_.Go(r);
      if (!browser_.Deleted()) rows.push_back(Trim(browser_.FieldText(1)));
    }
    browser_.CloseTable();
    return rows;
  }

  CurrentMaterial m_;
  std::string projectName_ = "alt.vrk";
  std::deque<std::string> picks_;
  std::vector<std::string> titles_;
  std::vector<std::string> offered_;
  std::string positionedOn_;
  std::function<void(CurrentMaterial&)> formEdit_;
  std::string formSawIdent_;
  MaterialSelection selection_{
      db_,
      m_,
      prompts_,
      flags_,
      remarks_,
      projectName_,
      SelectionServices{[this](const std::string& t) { return Pick(t); },
                        [this](CurrentMaterial& m, const SelectionServices::FormCheck& check) {
                          return Form(m, check);
                        }}};
};

TEST_F(MaterialSelectionTest, ByGroupOffersOnlyTheGroupsMaterials) {
  picks_ = {"1", "B1"};
  ASSERT_TRUE(selection_.SelectMaterial(true));
  EXPECT_EQ(titles_, (std::vector<std::string>{"Werkstoffgruppe", Oem("Werkstoff wählen")}));
  EXPECT_EQ(browser_.Title2(), Oem("Werkstoff wählen"));
  EXPECT_EQ(offered_, (std::vector<std::string>{"A1", "B1"}));
  EXPECT_EQ(m_.base.identCode, "B1");
  EXPECT_EQ(m_.base.name, Oem("Grauguß"));
  EXPECT_EQ(m_.baseRecNo, 3);
  EXPECT_EQ(m_.group.groupNo, 1);
  EXPECT_FALSE(m_.hasFatigue);
  EXPECT_EQ(projectName_, "");
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialSelectionTest, GroupTextsListEveryGroup) {
  EXPECT_EQ(selection_.GroupTexts(),
            (std::vector<std::string>{" 1 Baustahl", Oem(" 5 Vergütungsstahl"), "30 Kunststoffe"}));
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialSelectionTest, CancelAtEveryStepKeepsTheMaterial) {
  Select("A10");
  for (const std::deque<std::string>& picks :
       {std::deque<std::string>{""}, std::deque<std::string>{"1", ""}}) {
    picks_ = picks;
    EXPECT_TRUE(selection_.SelectMaterial(true).IsCancelled());
    EXPECT_TRUE(picks_.empty());
    EXPECT_EQ(m_.base.identCode, "A10");
    EXPECT_FALSE(browser_.IsOpen());
  }
  for (bool comparison : {false, true}) {
    picks_ = {""};
    EXPECT_TRUE((comparison ? selection_.SelectByComparison() : selection_.SelectMaterial(false))
                    .IsCancelled());
    EXPECT_EQ(m_.base.identCode, "A10");
    EXPECT_FALSE(browser_.IsOpen());
  }
}

TEST_F(MaterialSelectionTest, GroupWithoutMaterialsMarksTheMaterialInvalid) {
  picks_ = {"30"};
  EXPECT_TRUE(selection_.SelectMaterial(true).IsFailed());
  EXPECT_EQ(backend_.Messages(), (std::vector<std::string>{"Werkstoffgruppe 30 nicht gefunden !"}));
  EXPECT_TRUE(m_.materialInvalid);
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialSelectionTest, WholeTableOpensOnTheCurrentMaterial) {
  Select("B1");
  picks_ = {"A10"};
  ASSERT_TRUE(selection_.SelectMaterial(false));
  EXPECT_EQ(positionedOn_, "B1");
  EXPECT_EQ(offered_.size(), 4u);
  EXPECT_EQ(m_.base.name, "C45");
  EXPECT_TRUE(m_.hasChem);
}

// The row of the grade whose size class holds the thickness is the one the size note
// names: the list opens there.
TEST_F(MaterialSelectionTest, WholeTableOpensOnTheRowOfTheClassThatHoldsTheThickness) {
  Select("B1");
  m_.size = {{0, 16}, {{"A10", {40, 100}, 800, 550}}};
  m_.thickness = 60;
  picks_ = {"A10"};
  ASSERT_TRUE(selection_.SelectMaterial(false));
  EXPECT_EQ(positionedOn_, "A10");
}

TEST_F(MaterialSelectionTest, ComparisonFindsTheBaseRow) {
  Select("A10");
  picks_ = {"A1"};
  ASSERT_TRUE(selection_.SelectByComparison());
  EXPECT_EQ(positionedOn_, "A10");
  EXPECT_EQ(m_.base.name, "S235JR");
  EXPECT_EQ(m_.baseRecNo, 2);
  EXPECT_TRUE(m_.hasFatigue);
}

TEST_F(MaterialSelectionTest, ComparisonWithoutBaseRowShowsTheDinNameAndNeverWritesOverTheOld) {
  AddOrphanComparison();
  Select("A10");
  picks_ = {"Z7"};
  EXPECT_TRUE(selection_.SelectByComparison());
  EXPECT_EQ(backend_.Messages(), (std::vector<std::string>{"Ident Code Z7 nicht gefunden !"}));
  EXPECT_EQ(Trim(m_.base.identCode), "Z7");
  EXPECT_EQ(m_.base.name, "GG-25");
  EXPECT_EQ(m_.base.groupNo, 5);  // kept
  EXPECT_EQ(m_.base.rm, 0);
  EXPECT_EQ(m_.fatigue.sigmaW, 0);
  EXPECT_FALSE(m_.hasFatigue || m_.hasChem);
  EXPECT_EQ(m_.baseRecNo, 0);

  formEdit_ = [](CurrentMaterial& m) { m.base.rm = 999; };
  EXPECT_FALSE(selection_.EditMaterial());
  Select("A10");
  EXPECT_EQ(m_.base.rm, 650);
  EXPECT_EQ(m_.base.name, "C45");
}

TEST_F(MaterialSelectionTest, EditAfterComparisonWritesTheChosenMaterial) {
  Select("A10");
  picks_ = {"A1"};
  ASSERT_TRUE(selection_.SelectByComparison());
  formEdit_ = [](CurrentMaterial& m) {
    m.base.rm = 370;
    m.chem.minPct[0] = 0.17;
  };
  ASSERT_TRUE(selection_.EditMaterial());
  EXPECT_EQ(formSawIdent_, "A1");
  Select("A1");
  EXPECT_EQ(m_.base.rm, 370);
  EXPECT_TRUE(m_.hasChem);  // appended under the right key
  EXPECT_DOUBLE_EQ(m_.chem.minPct[0], 0.17);
  Select("A10");
  EXPECT_EQ(m_.base.rm, 650);
  EXPECT_DOUBLE_EQ(m_.chem.minPct[0], 0.42);
}

TEST_F(MaterialSelectionTest, CancelledFormWritesNothing) {
  Select("A10");
  EXPECT_TRUE(selection_.EditMaterial().IsCancelled());
}

TEST_F(MaterialSelectionTest, EditRefusesAnIdentCodeOfAnotherMaterial) {
  Select("A10");
  formEdit_ = [](CurrentMaterial& m) { m.base.identCode = "B1"; };
  EXPECT_FALSE(selection_.EditMaterial());
  EXPECT_EQ(backend_.Messages(), (std::vector<std::string>{"Ident Code B1 ist schon vorhanden !"}));
  EXPECT_EQ(LiveRows("vrk1base"), (std::vector<std::string>{"A10", "A1", "B1", "X9"}));
  EXPECT_EQ(m_.base.identCode, "A10");
  EXPECT_EQ(m_.chem.identCode, "A10");
}

TEST_F(MaterialSelectionTest, EditRenamesTheMaterialInEveryTable) {
  Select("A10");
  formEdit_ = [](CurrentMaterial& m) { m.base.identCode = "A11"; };
  ASSERT_TRUE(selection_.EditMaterial()) << ::testing::PrintToString(backend_.Messages());
  EXPECT_EQ(LiveRows("vrk1base"), (std::vector<std::string>{"A11", "A1", "B1", "X9"}));
  EXPECT_EQ(LiveRows("vrk1ch"), (std::vector<std::string>{"A11"}));
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A11", again));
  EXPECT_TRUE(again.hasFatigue && again.hasChem && again.hasComp);
  EXPECT_FALSE(db_.SelectMaterial("A10", again));
}

TEST_F(MaterialSelectionTest, DeleteAsksWithoutBlanksAndMarksOnlyExistingRows) {
  Select("A1");
  m_.base.name = "St 37-2";
  backend_.Queue(ScriptedAnswer::YesNo(true));
  ASSERT_TRUE(selection_.DeleteMaterial());
  ASSERT_GE(backend_.Events().size(), 2u);
  EXPECT_EQ(backend_.Events()[0].text, Shown("Werkstoff A1 (St37-2) wirklich löschen ?"));
  EXPECT_EQ(backend_.Messages().back(), Shown("Werkstoff wurde gelöscht."));
  EXPECT_TRUE(m_.materialInvalid);
  EXPECT_EQ(LiveRows("vrk1base"), (std::vector<std::string>{"A10", "B1", "X9"}));
  EXPECT_EQ(LiveRows("vrk1dyn"), (std::vector<std::string>{"A10"}));
  EXPECT_EQ(LiveRows("vrk1ch"), (std::vector<std::string>{"A10"}));
  EXPECT_EQ(LiveRows("vrk1comp"), (std::vector<std::string>{"A10"}));

  // The deleted material stays in memory but is refused until a new selection.
  formEdit_ = [](CurrentMaterial&) {};
  EXPECT_FALSE(selection_.EditMaterial());
  EXPECT_FALSE(selection_.DeleteMaterial());
  const std::string refusal = Shown(kInvalidMaterialMessage);
  EXPECT_EQ(backend_.Messages(),
            (std::vector<std::string>{Shown("Werkstoff wurde gelöscht."), refusal, refusal}));
  EXPECT_FALSE(db_.SelectMaterial("A1", m_));
}

// The sources go with their material: an edit writes the user's source under the new
// ident code, and deleting the material marks its source rows too.
TEST_F(MaterialSelectionTest, SourcesFollowTheirMaterialThroughEditAndDelete) {
  testing::MakeSourceTable(engine_, File("db"));
  Select("A10");
  formEdit_ = [](CurrentMaterial& m) {
    m.base.identCode = "A11";
    m.base.rm = 660;
    m.sources.text[0] = Oem("eigene Prüfung 2026-11, Los 4711");
  };
  ASSERT_TRUE(selection_.EditMaterial()) << ::testing::PrintToString(backend_.Messages());
  EXPECT_EQ(LiveRows("vrk1src"), (std::vector<std::string>{"A1", "A11", "A10", "A1", "A11"}));
  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("A11", again));
  EXPECT_EQ(again.sources.text[0], Oem("eigene Prüfung 2026-11, Los 4711"));
  EXPECT_EQ(again.sources.text[1], Oem("Schätzung: FKM-Richtlinie 6. Ausg. 2012"));

  backend_.Queue(ScriptedAnswer::YesNo(true));
  ASSERT_TRUE(selection_.DeleteMaterial());
  // The row of a kind the program does not know stays under the old code.
  EXPECT_EQ(LiveRows("vrk1src"), (std::vector<std::string>{"A1", "A10", "A1"}));
}

TEST_F(MaterialSelectionTest, DeleteAnsweredNoKeepsEveryRow) {
  Select("A10");
  backend_.Queue(ScriptedAnswer::YesNo(false));
  EXPECT_FALSE(selection_.DeleteMaterial());
  EXPECT_FALSE(m_.materialInvalid);
  EXPECT_EQ(LiveRows("vrk1ch"), (std::vector<std::string>{"A10"}));
}

TEST_F(MaterialSelectionTest, NewMaterialIsAppendedWithItsRowsAndFoundAgain) {
  Select("A10");
  formEdit_ = [](CurrentMaterial& m) {
    m.base.identCode = "N5";
    m.base.name = "42CrMo4";
    m.base.groupNo = 5;
    m.base.rm = 1000;
    m.fatigue.sigmaW = 440;
    m.comp.designation[3] = "42CrMo4";
  };
  ASSERT_TRUE(selection_.NewMaterial());
  EXPECT_EQ(formSawIdent_, "");  // the form opened on an empty record
  EXPECT_EQ(m_.base.identCode, "N5");
  EXPECT_EQ(m_.baseRecNo, 5);
  EXPECT_EQ(m_.group.groupNo, 5);
  EXPECT_EQ(LiveRows("vrk1dyn").back(), "N5");
  EXPECT_EQ(LiveRows("vrk1ch").back(), "N5");
  EXPECT_EQ(LiveRows("vrk1comp").back(), "N5");

  CurrentMaterial again;
  ASSERT_TRUE(db_.SelectMaterial("N5", again));
  EXPECT_EQ(again.base.rm, 1000);
  EXPECT_EQ(again.fatigue.sigmaW, 440);
  EXPECT_EQ(again.comp.designation[3], "42CrMo4");
  EXPECT_TRUE(again.hasFatigue && again.hasChem && again.hasComp);

  picks_ = {"5", "N5"};
  ASSERT_TRUE(selection_.SelectMaterial(true));
  EXPECT_EQ(offered_, (std::vector<std::string>{"A10", "N5"}));
}

TEST_F(MaterialSelectionTest, NewMaterialRefusesATakenOrEmptyIdentCode) {
  for (const char* ident : {"A1", ""}) {
    formEdit_ = [ident](CurrentMaterial& m) { m.base.identCode = ident; };
    EXPECT_FALSE(selection_.NewMaterial()) << ident;
  }
  EXPECT_EQ(backend_.Messages(), (std::vector<std::string>{"Ident Code A1 ist schon vorhanden !",
                                                           "Ident Code fehlt !"}));
  EXPECT_EQ(LiveRows("vrk1base").size(), 4u);
}

}  // namespace
}  // namespace vrk1
