// The property search on a small catalogue: the matches of range cases in their order,
// and the command with a scripted dialog and pick list: a pick makes the material current,
// no match and a filter the engine refuses keep the dialog open and change nothing.
#include "material/material_search.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include "dbf/table_file.h"
#include "material/catalogue_fixture.h"
#include "material/size_table.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

using P = SearchProperty;
using Idents = std::vector<std::string>;

// Values of the catalogue (group, Rm, Re, E, A5, Z, density, Sigma w, Tau w, Sigma bw):
//   A10  5   650  430 210000 16 40 7.85  280 190  330
//   A1   1   360  235 210000 26 50 7.85  160 120  200
//   B1   1   200  200 100000  0  0 7.2   -   -
//   X9  99   100   50   1000  1  1 1     -   -
//   C3   5  1100  900 210000 10 45 7.85  440 260  550
//   K1  30    80    0   3000 25  0 1.14  -   -
//   Z1   1   500  300 210000 20 50 7.85  (marked deleted)
class MaterialSearchTest : public testing::CatalogueTest {
 protected:
  // Appends C3, K1 and Z1 after the catalogue's other rows, then marks the last base record
  // deleted; Z1 is appended last, so it is that record, and the cases can check that a deleted
  // material never matches.
  MaterialSearchTest() {
    AddMaterial(
        {"C3", "42CrMo4", "1.7225", "5", "1100", "900", "210000", "10", "45", "0.3", "7.85"},
        {"C3", "700", "500", "440", "550", "260", "700", "800", "450"});
    AddMaterial({"K1", "PA66", "", "30", "80", "0", "3000", "25", "0", "0.4", "1.14"}, {});
    AddMaterial({"Z1", "S355", "1.0570", "1", "500", "300", "210000", "20", "50", "0.3", "7.85"},
                {});
    // Going to record RecCount() only lands on Z1 because it was appended last; appending another
    // row after Z1 would delete the wrong material.
    browser_.OpenTable(File("db/vrk1base.dbf"));
    browser_.Go(browser_.RecCount());
    EXPECT_TRUE(browser_.DeleteWithLock());
    browser_.CloseTable();
  }

  // Writes the base row into vrk1base and the fatigue row into vrk1dyn; an empty row is skipped,
  // so K1 and Z1 get no fatigue record and never match a fatigue range.
  void AddMaterial(const std::vector<std::string>& base, const std::vector<std::string>& fatigue) {
    for (const auto& [table, row] : {std::pair{"vrk1base", base}, std::pair{"vrk1dyn", fatigue}}) {
      if (row.empty()) continue;
      browser_.OpenTable(File(std::string("db/") + table + ".dbf"));
      browser_.ClearRecord();
      for (size_t i = 0; i < row.size(); ++i) {
        // Field numbers are 1-based, so the vector's position 0 fills field 1.
        const int n = static_cast<int>(i) + 1;
        if (browser_.FieldType(n) == 'C') {
          browser_.SetFieldText(n, row[i]);
        } else {
          // Non-character fields take std::stod of the text, which throws on an empty or
          // non-numeric string, so every numeric position needs a number.
          browser_.SetFieldFloat(n, std::stod(row[i]));
        }
      }
      // ASSERT_TRUE only returns from this helper on failure; the caller carries on with the next
      // table.
      ASSERT_TRUE(browser_.AppendWithLock());
      browser_.CloseTable();
    }
  }

  // The ident codes the open search table lists under the search, in its order.
  Idents Matches(const SavedSearch& search) {
    Idents idents;
    // A negative result means the engine refused the filter; the refusal and its last message
    // become a single entry, so a failed case shows the engine's text instead of an empty list.
    if (search_.ApplySearch(search) < 0) {
      return {"refused: " + (backend_.Messages().empty() ? "" : backend_.Messages().back())};
    }
    // Walks the filtered table from the top and collects field 1, trimmed, so the list keeps the
    // table's sort order.
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      idents.push_back(Trim(browser_.FieldText(1)));
    }
    return idents;
  }

  // The dialog as a user: each queued search is offered to the check in turn until one is
  // accepted; none left: Cancel.
  bool Dialog(SavedSearch& search, const std::vector<SearchGroup>& groups,
              const SearchServices::Check& check) {
    // Keeps the groups the command offers, so a test can check them after Search returns.
    groupsOffered_ = groups;
    while (!typed_.empty()) {
      // Each search is taken off the queue before it is checked, so a refused filter is consumed
      // and the next one is offered on the following round.
      SavedSearch next = typed_.front();
      typed_.pop_front();
      if (check(next)) {
        search = next;
        return true;
      }
    }
    // An empty queue stands for the user cancelling, including after a search that matched
    // nothing.
    return false;
  }
  bool Pick(const std::string& title) {
    // Records the list's heading as Title2, three spaces, then Title1; the tests compare it with
    // texts such as "Werkstoff wählen   1 Treffer".
    titles_.push_back(browser_.Title2() + "   " + browser_.Title1());
    EXPECT_EQ(title, Oem("Werkstoff wählen"));
    // An empty pick_ cancels the pick list.
    if (pick_.empty()) return false;
    // On a match the loop stops with the cursor on the picked record, which the command then takes
    // as the choice.
    for (browser_.GoTop(); !browser_.Eof(); browser_.Skip(1)) {
      if (Trim(browser_.FieldText(1)) == pick_) return true;
    }
    ADD_FAILURE() << pick_ << " not offered";
    return false;
  }
  static SavedSearch Searching(SearchCriteria c) {
    // The filter is built before c is moved into the result, because the moved-from criteria would
    // give a different expression.
    const std::string filter = SearchExpression(c);
    return {std::move(c), filter};
  }

  CurrentMaterial m_;
  std::string projectName_ = "alt.vrk";
  std::deque<SavedSearch> typed_;
  std::vector<SearchGroup> groupsOffered_;
  std::string pick_;
  std::vector<std::string> titles_;
  // The services route the dialog, the pick list and the design-goal safety to this fixture; the
  // third one gives no value while safety_ is unset.
  MaterialSearch search_{
      db_,
      m_,
      prompts_,
      flags_,
      projectName_,
      SearchServices{[this](SavedSearch& s, const std::vector<SearchGroup>& g,
                            const SearchServices::Check& check) { return Dialog(s, g, check); },
                     [this](const std::string& t) { return Pick(t); },
                     [this](const CurrentMaterial& m) {
                       return safety_ ? safety_(m) : std::optional<double>();
                     }}};
  std::function<std::optional<double>(const CurrentMaterial&)> safety_;
};

// One search case: ranges as the user types them, read in unitSystem; the expected idents come in
// the order of sortBy.
struct RangeCase {
  const char* name;
  int unitSystem;
  std::vector<std::tuple<P, const char*, const char*>> ranges;  // typed as in the dialog
  std::vector<int64_t> groups;
  P sortBy;
  bool descending;
  Idents expected;
};

TEST_F(MaterialSearchTest, RangeCasesListTheirMatchesInOrder) {
  // With no ranges, sorting by Rm gives K1 80, X9 100, B1 200, A1 360, A10 650, C3 1100; Z1 (Rm
  // 500) is missing only because it is deleted. An Re upper end leaves out K1's Re 0, but an A5
  // upper end keeps B1's A5 0, so zero counts as a value for some properties and not for others.
  const RangeCase cases[] = {
      {"empty ranges: every material not deleted",
       0,
       {},
       {},
       P::Rm,
       false,
       {"K1", "X9", "B1", "A1", "A10", "C3"}},
      {"lower end only", 0, {{P::Rm, "300", ""}}, {}, P::Rm, false, {"A1", "A10", "C3"}},
      {"upper end only", 0, {{P::Rm, "", "360"}}, {}, P::Rm, false, {"K1", "X9", "B1", "A1"}},
      {"both ends, inclusive", 0, {{P::Rm, "360", "650"}}, {}, P::Rm, false, {"A1", "A10"}},
      {"upper end of Re leaves out Re 0", 0, {{P::Re, "", "100"}}, {}, P::Rm, false, {"X9"}},
      {"fatigue strength from the other table",
       0,
       {{P::SigmaW, "200", ""}},
       {},
       P::Rm,
       false,
       {"A10", "C3"}},
      {"no fatigue row is no match", 0, {{P::SigmaW, "", "200"}}, {}, P::Rm, false, {"A1"}},
      {"Tau w range", 0, {{P::TauW, "150", "200"}}, {}, P::Rm, false, {"A10"}},
      {"elongation 0 is a value", 0, {{P::A5, "", "1"}}, {}, P::Rm, false, {"X9", "B1"}},
      {"density with a comma, sorted by Z",
       0,
       {{P::Density, "7", "8,0"}},
       {},
       P::Z,
       false,
       {"B1", "A10", "C3", "A1"}},
      {"one group", 0, {}, {1}, P::Rm, false, {"B1", "A1"}},
      {"two groups, A5 descending", 0, {}, {1, 5}, P::A5, true, {"A1", "A10", "C3", "B1"}},
      {"groups and a range", 0, {{P::E, "200000", ""}}, {5, 30}, P::Rm, false, {"A10", "C3"}},
      {"psi: Rm from exactly 650 MPa",
       1,
       {{P::Rm, "94274.05", ""}},
       {},
       P::Rm,
       false,
       {"A10", "C3"}},
      {"psi: E from 30e6 psi, Rm descending",
       1,
       {{P::E, "30000000", ""}},
       {},
       P::Rm,
       true,
       {"C3", "A10", "A1"}},
      {"psi: Sigma w up to 250 MPa", 1, {{P::SigmaW, "", "36259.25"}}, {}, P::Rm, false, {"A1"}},
      {"no match", 0, {{P::Rm, "2000", ""}}, {}, P::Rm, false, {}},
  };
  // The search table is opened once; each case applies a new search to the same open table.
  ASSERT_TRUE(search_.OpenSearchTable());
  for (const RangeCase& c : cases) {
    NumberSettings numbers;
    numbers.UnitSystem = c.unitSystem;
    SearchCriteria criteria;
    for (const auto& [p, from, to] : c.ranges) {
      // The typed text is read in the case's unit system; 94274.05 psi is 650 MPa, so the
      // inclusive lower end keeps A10.
      const TakenRange taken = TakeSearchRange(numbers, p, from, to);
      ASSERT_FALSE(taken.refusal) << c.name;
      criteria.Range(p) = taken.range;
    }
    criteria.groups = c.groups;
    criteria.sortBy = c.sortBy;
    criteria.descending = c.descending;
    EXPECT_EQ(Matches(Searching(criteria)), c.expected)
        << c.name << ": " << SearchExpression(criteria);
  }
  browser_.CloseTable();
}

TEST_F(MaterialSearchTest, DesignGoalSafetyAndSizeClassAreColumnsAndCriteria) {
  // Size classes: A10's values hold up to 16 mm, C3's for 16 < d <= 40; the others have none.
  const std::string sizes = File("db/vrk1dim.dbf");
  // Size classes come from their own table; field 1 is the ident, and fields 2 and 3 are the lower
  // and upper diameter.
  ASSERT_TRUE(dbf::TableFile::Create(browser_.Engine().Engine(), sizes, SizeTableFields()));
  for (const auto& [ident, from, to] : {std::tuple{"A10", 0.0, 16.0}, {"C3", 16.0, 40.0}}) {
    browser_.OpenTable(sizes);
    browser_.ClearRecord();
    browser_.SetFieldText(1, ident);
    browser_.SetFieldFloat(2, from);
    browser_.SetFieldFloat(3, to);
    browser_.SetFieldText(4, ident);
    ASSERT_TRUE(browser_.AppendWithLock());
    browser_.CloseTable();
  }
  // A stand-in for S_D at the operating point: sigma bw / 100, at the thickness it is given.
  m_.thickness = 40;
  std::map<std::string, double> thickness;
  // The stub records the thickness it is given for each ident and returns sigma bw / 100; A10
  // gives 3.3, C3 gives 5.5 and A1 gives 2.0, so a goal of at least 3.0 keeps A10 and C3.
  safety_ = [&thickness](const CurrentMaterial& m) -> std::optional<double> {
    thickness[m.base.identCode] = m.thickness;
    if (m.fatigue.sigmaBW == 0) return std::nullopt;
    return static_cast<double>(m.fatigue.sigmaBW) / 100;
  };
  ASSERT_TRUE(search_.OpenSearchTable());
  EXPECT_EQ(thickness["C3"], 40);  // group 5 takes the part's size
  EXPECT_EQ(thickness["K1"], 10);  // plastics have none: the 10 mm bar
  SearchCriteria goal;
  goal.Range(P::SafetyD) = {3.0, std::nullopt};
  EXPECT_EQ(Matches(Searching(goal)), (Idents{"A10", "C3"}));
  SearchCriteria size;
  size.sizeD = 40;
  // At d = 40, A10 drops out because its class ends at 16 mm, C3's class 16 < d <= 40 holds 40,
  // and materials with no size rows stay in.
  EXPECT_EQ(Matches(Searching(size)), (Idents{"K1", "X9", "B1", "A1", "C3"}));
  goal.sizeD = 40;
  goal.Range(P::SigmaBW) = {500.0, std::nullopt};
  // Adding Sigma bw >= 500 leaves C3 alone (550), whose S_D is 550 / 100 = 5.50.
  EXPECT_EQ(Matches(Searching(goal)), (Idents{"C3"}));
  // The hit list's columns, as the engine shows them (decimal comma).
  EXPECT_EQ(Trim(browser_.FieldText(13)), "550");   // SIGMA_BW
  EXPECT_EQ(Trim(browser_.FieldText(14)), "5,50");  // S_D
  EXPECT_EQ(Trim(browser_.FieldText(15)), "16,0");  // D_VON
  EXPECT_EQ(Trim(browser_.FieldText(16)), "40,0");  // D_BIS
  browser_.CloseTable();
}

TEST_F(MaterialSearchTest, RefinedFilterUsesTheSearchTablesFields) {
  ASSERT_TRUE(search_.OpenSearchTable());
  SavedSearch refined;
  // The filter goes to the engine without criteria, so it uses the search table's field names and
  // dBASE operators ($ for contains); "Cr" in 42CrMo4 brings C3, and the second clause has to
  // bring B1 from group 1.
  refined.expression = "\"Cr\" $ WERKSTOFF .OR. (TYPNR = 1 .AND. WNR = \"0.6\")";
  EXPECT_EQ(Matches(refined), (Idents{"B1", "C3"}));
  browser_.CloseTable();
}

TEST_F(MaterialSearchTest, PickMakesTheMaterialCurrent) {
  // A1 is current first, so the assertions show the pick replaced it.
  ASSERT_TRUE(db_.SelectMaterial("A1", m_));
  SearchCriteria c;
  c.Range(P::Rm) = {1000.0, std::nullopt};
  typed_ = {Searching(c)};
  pick_ = "C3";
  SavedSearch last;
  ASSERT_TRUE(search_.Search(last));
  EXPECT_EQ(last, Searching(c));
  EXPECT_EQ(titles_, (std::vector<std::string>{Oem("Werkstoff wählen   1 Treffer")}));
  EXPECT_EQ(m_.base.identCode, "C3");
  EXPECT_EQ(m_.base.name, "42CrMo4");
  EXPECT_TRUE(m_.hasFatigue);
  EXPECT_EQ(m_.fatigue.sigmaW, 440);
  EXPECT_EQ(m_.group.groupNo, 5);
  // C3 is the fifth base record, after A10, A1, B1 and X9.
  EXPECT_EQ(m_.baseRecNo, 5);
  // A pick clears the project name; the tests without a pick expect it unchanged.
  EXPECT_EQ(projectName_, "");
  EXPECT_FALSE(browser_.IsOpen());
  ASSERT_EQ(groupsOffered_.size(), 3u);
  EXPECT_EQ(groupsOffered_[1].number, 5);
  EXPECT_EQ(groupsOffered_[1].name, Oem("Vergütungsstahl"));
}

TEST_F(MaterialSearchTest, NoMatchIsSaidAndChangesNothing) {
  ASSERT_TRUE(db_.SelectMaterial("A1", m_));
  const CurrentMaterial before = m_;
  SearchCriteria c;
  c.Range(P::Rm) = {2000.0, std::nullopt};
  typed_ = {Searching(c)};  // then the user cancels
  SavedSearch last;
  // After the no-match message the dialog is offered again; the queue is empty, so that counts as
  // Cancel.
  EXPECT_TRUE(search_.Search(last).IsCancelled());
  EXPECT_EQ(backend_.Messages(),
            (std::vector<std::string>{Utf8ToCp1252(
                "Kein Werkstoff erfüllt die Suchbedingungen. Bitte die Bereiche erweitern.")}));
  EXPECT_TRUE(titles_.empty());
  EXPECT_EQ(m_.base.identCode, before.base.identCode);
  EXPECT_EQ(m_.baseRecNo, before.baseRecNo);
  EXPECT_EQ(projectName_, "alt.vrk");
  // A search that matched nothing is not handed back as the last search.
  EXPECT_EQ(last, SavedSearch{});
  EXPECT_FALSE(browser_.IsOpen());
}

TEST_F(MaterialSearchTest, RefusedFilterShowsTheEnginesErrorAndTheDialogStays) {
  const struct {
    const char* filter;
    const char* shown;
  } refused[] = {
      {"RM >= (500", "Syntax error"},
      {"RM >= \"500\"", "Unvereinbare Typen"},
      {"HAERTE > 200", "Fehler in dBASE-Ausdruck : HAERTE > 200 [AssignExpr]"},
      {"RM / (RE - RE) > 1", "Division durch 0"},
      {"RM + 1", "Fehler"},
  };
  // The refused filters are queued before the good one, so the dialog has to stay open through all
  // five refusals.
  for (const auto& r : refused) {
    SavedSearch bad;
    bad.expression = r.filter;
    typed_.push_back(bad);
  }
  SavedSearch good;
  good.expression = "RM > 600";
  typed_.push_back(good);
  pick_ = "A10";
  SavedSearch last;
  ASSERT_TRUE(search_.Search(last));
  EXPECT_EQ(last.expression, "RM > 600");
  EXPECT_EQ(m_.base.identCode, "A10");
  const std::vector<std::string> messages = backend_.Messages();
  // Exactly one message per refused filter, so the accepted search adds none; each one is matched
  // as a substring because the engine's text may carry more.
  ASSERT_EQ(messages.size(), std::size(refused));
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_NE(messages[i].find(refused[i].shown), std::string::npos) << messages[i];
  }
}

TEST_F(MaterialSearchTest, CancelledPickKeepsTheSearchButNotAMaterial) {
  SearchCriteria c;
  c.groups = {1};
  // Group 1 matches A1 and B1 (Z1 is deleted), hence "2 Treffer"; the empty pick_ then cancels the
  // list.
  typed_ = {Searching(c)};
  SavedSearch last;
  EXPECT_TRUE(search_.Search(last).IsCancelled());
  // The search is kept even though no material was picked, and the project name stays.
  EXPECT_EQ(last.criteria.groups, (std::vector<int64_t>{1}));
  EXPECT_EQ(titles_, (std::vector<std::string>{Oem("Werkstoff wählen   2 Treffer")}));
  EXPECT_EQ(m_.base.identCode, "");
  EXPECT_EQ(projectName_, "alt.vrk");
  EXPECT_FALSE(browser_.IsOpen());
}

}  // namespace
}  // namespace vrk1
