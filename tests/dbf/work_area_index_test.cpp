// Indexes and expression filters of work areas: the controlling order of GoTop, SKIP and
// GoBottom, Find, upkeep on Append, Replace and Pack, and the checks of the commands.
#include "dbf/work_area_index.h"

#include <gtest/gtest.h>

#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

class WorkAreaIndexTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"NAME", 'C', 10, 0}, {"QTY", 'N', 5, 0}}));
    ASSERT_TRUE(areas_.Select(1));
    ASSERT_TRUE(areas_.Use(File("t") + " EXCLUSIVE"));
    int qty = 5;
    for (const char* name : {"Maus", "Zoe", "Anna", "M\xFCller", "Berta"}) Append(name, qty--);
  }
  void Append(const std::string& name, int qty) {
    WorkArea& area = areas_.CurrentArea();
    ASSERT_TRUE(areas_.ClearRecord());
    area.Layout().SetText(area.Block(), 1, name);
    area.Layout().SetInteger(area.Block(), 2, qty);
    ASSERT_TRUE(areas_.Append());
  }
  std::string Name() { return areas_.CurrentArea().Text(1); }
  // The names from the top in the current order, visible records only.
  std::string Order() {
    std::string names;
    EXPECT_TRUE(areas_.GoTop());
    while (!areas_.Eof()) {
      std::string name = Name();
      names += name.substr(0, name.find_last_not_of(' ') + 1) + " ";
      EXPECT_TRUE(areas_.Skip(1));
    }
    return names;
  }

  WorkAreas areas_{engine_};
};

TEST_F(WorkAreaIndexTest, ControllingIndexSetsTheOrderOfMovement) {
  ASSERT_TRUE(IndexOn(areas_, "NAME", File("n.ndx")));
  EXPECT_EQ(Name(), "Anna      ");  // IndexOn goes to the top of the new order
  EXPECT_EQ(Order(), "Anna Berta Maus M\xFCller Zoe ");
  ASSERT_TRUE(IndexOn(areas_, "QTY", File("q.ndx")));
  EXPECT_EQ(Order(), "Berta M\xFCller Anna Zoe Maus ");
  ASSERT_TRUE(areas_.GoBottom());
  EXPECT_EQ(Name(), "Maus      ");
  ASSERT_TRUE(areas_.Skip(-2));
  EXPECT_EQ(Name(), "Anna      ");
  ASSERT_TRUE(SetOrderTo(areas_, 1));
  EXPECT_EQ(Order(), "Anna Berta Maus M\xFCller Zoe ");
  ASSERT_TRUE(SetOrderTo(areas_, 0));
  EXPECT_EQ(Order(), "Maus Zoe Anna M\xFCller Berta ");
  EXPECT_EQ(IndexInfo(areas_, 2).substr(0, 4), "NDX\n");
  // A long name opened as index 1 replaces the first index and controls the order again.
  ASSERT_TRUE(MakeIndex(areas_, "QTY", File("Menge absteigend.ndx DESCENDING")));
  ASSERT_TRUE(SetIndexToLFN(areas_, File("Menge absteigend.ndx DESCENDING"), 1));
  ASSERT_TRUE(SetOrderTo(areas_, 1));
  EXPECT_EQ(Order(), "Maus Zoe Anna M\xFCller Berta ");
}

TEST_F(WorkAreaIndexTest, FindPositionsOnTheFirstMatchOrEndOfFile) {
  ASSERT_TRUE(IndexOn(areas_, "UPPER(NAME)", File("u.ndx")));
  EXPECT_TRUE(Find(areas_, "M\xDC"));  // ANSI text, stored as OEM
  EXPECT_EQ(Name(), "M\xFCller    ");
  EXPECT_TRUE(Find(areas_, "M"));
  EXPECT_EQ(Name(), "Maus      ");
  EXPECT_FALSE(FindExact(areas_, "MA"));
  EXPECT_TRUE(areas_.Eof());
  EXPECT_TRUE(FindExact(areas_, "MAUS"));
  EXPECT_FALSE(Find(areas_, "X"));
  EXPECT_TRUE(areas_.Eof());
  // Records the filter hides are stepped over.
  ASSERT_TRUE(SetFilterTo(areas_, "QTY < 5"));
  EXPECT_FALSE(Find(areas_, "MAUS"));
  ASSERT_TRUE(SetOrderTo(areas_, 0));
  EXPECT_NE(ExpectError(code::kInternal, [&] { (void)Find(areas_, "A"); })
                .find(Oem("Find() mit Index-Ordnung 0 (natürliche Ordnung) nicht erlaubt [Find]")),
            std::string::npos);
}

TEST_F(WorkAreaIndexTest, AppendReplaceAndPackKeepEveryIndexCurrent) {
  ASSERT_TRUE(IndexOn(areas_, "NAME", File("n.ndx")));
  ASSERT_TRUE(IndexOn(areas_, "QTY", File("q.ndx")));
  Append("C\xE4sar", 0);
  ASSERT_TRUE(Find(areas_, "3"));  // QTY 3: Anna
  WorkArea& area = areas_.CurrentArea();
  area.Layout().SetText(area.Block(), 1, "Xaver");
  ASSERT_TRUE(areas_.Replace());
  ASSERT_TRUE(areas_.Go(2));
  ASSERT_TRUE(areas_.DeleteRec());
  ASSERT_TRUE(areas_.Pack());
  EXPECT_EQ(Order(), "C\xE4sar Berta M\xFCller Xaver Maus ");
  ASSERT_TRUE(SetOrderTo(areas_, 1));
  EXPECT_EQ(Order(), "Berta C\xE4sar Maus M\xFCller Xaver ");
  // Many appends split nodes; the order stays right.
  for (int i = 0; i < 300; ++i) Append("N" + std::to_string(1000 - i), i);
  const std::string order = Order();
  EXPECT_EQ(order.rfind("Berta C\xE4sar Maus M\xFCller N1000 N701 N702 ", 0), 0u) << order;
  EXPECT_EQ(order.substr(order.size() - 16), "N998 N999 Xaver ");
}

// An index made before a pack, opened after it and one more append (the same number of
// records): Find must not answer with the record that now stands where the key's stood.
TEST_F(WorkAreaIndexTest, FindThroughAnIndexOfAnEarlierTableIsAnErrorNeverAnotherRecord) {
  ASSERT_TRUE(MakeIndex(areas_, "NAME", File("n.ndx")));
  ASSERT_TRUE(areas_.Go(1));
  ASSERT_TRUE(areas_.DeleteRec());
  ASSERT_TRUE(areas_.Pack());
  Append("Xena", 0);
  ASSERT_TRUE(SetIndexTo(areas_, File("n.ndx")));
  for (const char* name : {"Anna", "Zoe", "Maus"}) {
    const std::string message = ExpectError(code::kStaleIndex, [&] { (void)Find(areas_, name); });
    EXPECT_NE(message.find("Index veraltet: " + File("n.ndx")), std::string::npos) << message;
  }
}

TEST_F(WorkAreaIndexTest, FiltersAreDbaseExpressions) {
  ASSERT_TRUE(SetFilterTo(areas_, "QTY >= 2 .AND. .NOT. \"e\" $ NAME"));
  EXPECT_EQ(Order(), "Maus Anna ");
  ASSERT_TRUE(SetFilterTo(areas_, ""));
  EXPECT_EQ(Order(), "Maus Zoe Anna M\xFCller Berta ");
  ExpectError(code::kBadParameter, [&] { (void)SetFilterTo(areas_, "QTY +"); });
  ExpectError(code::kBadParameter, [&] { (void)SetFilterTo(areas_, "QTY + 1"); });
  EXPECT_EQ(Order(), "Maus Zoe Anna M\xFCller Berta ");  // no filter was set
}

TEST_F(WorkAreaIndexTest, OpeningChecks) {
  ASSERT_TRUE(IndexOn(areas_, "NAME", File("n.ndx")));
  EXPECT_NE(ExpectError(214, [&] { (void)SetIndexTo(areas_, File("n.ndx")); })
                .find(Oem("Index-Datei bereits geöffnet:")),
            std::string::npos);
  ASSERT_TRUE(TableFile::Create(engine_, File("t2"), {{"QTY", 'N', 5, 0}}));
  ASSERT_TRUE(areas_.Select(2));
  ASSERT_TRUE(areas_.Use(File("t2") + " ALIAS OTHER"));
  EXPECT_NE(ExpectError(214, [&] { (void)SetIndexTo(areas_, File("n")); })
                .find(Oem("Versuch gleichnamigen Index zu setzen für")),
            std::string::npos);
  ASSERT_TRUE(areas_.Select(3));
  EXPECT_NE(ExpectError(215, [&] { (void)SetIndexTo(areas_, File("n.ndx")); })
                .find(Oem(" Index-Datei ohne geöffnete DBF-Datei.")),
            std::string::npos);
  EXPECT_NE(ExpectError(215, [&] { (void)IndexOn(areas_, "NAME", File("e.ndx")); })
                .find(Oem("Datenbank nicht geöffnet beim Indizieren von ") + File("e.ndx")),
            std::string::npos);
  ASSERT_TRUE(areas_.Select(1));
  EXPECT_NE(ExpectError(220, [&] { (void)SetIndexToCB(areas_, File("m.ndx"), 17, {}); })
                .find(Oem("Parameter Index-Ordnung außerhalb des zulässigen Bereichs "
                          "[SetIndexTo(<>,17)]")),
            std::string::npos);
  for (int i = 2; i <= kMaxAreaIndexes; ++i) {
    ASSERT_TRUE(IndexOn(areas_, "QTY", File("i" + std::to_string(i) + ".ndx")));
  }
  ExpectError(220, [&] { (void)IndexOn(areas_, "QTY", File("i17.ndx")); });
  // A field of another area through its alias.
  ASSERT_TRUE(CloseIndexes(areas_));
  ASSERT_TRUE(SetFilterTo(areas_, "OTHER->QTY >= 0"));
}

}  // namespace
}  // namespace vrk1::dbf
