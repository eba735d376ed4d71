// The index and expression commands of the table tool: index, find, list, eval.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

using testing::ProgramRun;
using testing::RunCommand;

class Vrk1dbfIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Tool({"create", Table(), "NAME,C,10", "QTY,N,5,0", "BORN,D"}).exitCode, 0);
    const ProgramRun append = Tool({"append", Table()},
                                   "Müller\t12\t20240229\n"
                                   "Maus\t-3\t20000101\n"
                                   "Zoë\t7\t\n"
                                   "Mühe\t5\t19991231\n"
                                   "Maus\t9\t20010101\n");
    ASSERT_EQ(append.exitCode, 0) << append.err;
  }
  ProgramRun Tool(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), VRK1DBF_PATH);
    return RunCommand(args, input);
  }
  std::string Table() const { return dir_ / "t.dbf"; }
  std::string Index(const std::string& name) const { return dir_ / name; }
  testing::TempFolder dir_;
};

TEST_F(Vrk1dbfIndexTest, IndexThenListInKeyOrderAndFind) {
  ASSERT_EQ(Tool({"index", Table(), "NAME", Index("n.ndx")}).exitCode, 0);
  EXPECT_EQ(Tool({"list", Table(), "--index", Index("n.ndx")}).out,
            "Maus\t-3\t20000101\nMaus\t9\t20010101\nMühe\t5\t19991231\n"
            "Müller\t12\t20240229\nZoë\t7\t\n");
  const ProgramRun prefix = Tool({"find", Table(), Index("n.ndx"), "Mü"});
  EXPECT_EQ(prefix.exitCode, 0);
  EXPECT_EQ(prefix.out, "Mühe\t5\t19991231\n");
  EXPECT_EQ(Tool({"find", Table(), Index("n.ndx"), "Mü", "--exact"}).exitCode, 1);
  EXPECT_EQ(Tool({"find", Table(), Index("n.ndx"), "Müller", "--exact"}).out,
            "Müller\t12\t20240229\n");
  EXPECT_EQ(Tool({"find", Table(), Index("n.ndx"), "Q"}).exitCode, 1);

  ASSERT_EQ(Tool({"index", Table(), "QTY", Index("q.ndx"), "DESCENDING"}).exitCode, 0);
  EXPECT_EQ(Tool({"list", Table(), "--index", Index("q.ndx")}).out,
            "Müller\t12\t20240229\nMaus\t9\t20010101\nZoë\t7\t\nMühe\t5\t19991231\n"
            "Maus\t-3\t20000101\n");
  ASSERT_EQ(Tool({"index", Table(), "BORN", Index("b.ndx")}).exitCode, 0);
  EXPECT_EQ(Tool({"find", Table(), Index("b.ndx"), "20000101"}).out, "Maus\t-3\t20000101\n");
  ASSERT_EQ(Tool({"index", Table(), "UPPER(NAME)", Index("u.ndx"), "UNIQUE"}).exitCode, 0);
  EXPECT_EQ(Tool({"list", Table(), "--index", Index("u.ndx")}).out,
            "Maus\t-3\t20000101\nMühe\t5\t19991231\nMüller\t12\t20240229\nZoë\t7\t\n");
}

// "index" only writes the index: a table the user may read but not write is indexed (a
// catalogue folder where the tables belong to the administrator). Needs a second user,
// so it runs as root (CI does) and gives the work to "nobody".
TEST_F(Vrk1dbfIndexTest, ATableTheUserMayOnlyReadIsIndexed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user; skipped";
  const std::filesystem::path tool = dir_ / "vrk1dbf";
  std::filesystem::copy_file(VRK1DBF_PATH, tool);
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms(0777));
  std::filesystem::permissions(Table(), std::filesystem::perms(0644));
  const ProgramRun built =
      RunCommand({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                  tool.string(), "index", Table(), "NAME", Index("n.ndx")});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(Tool({"list", Table(), "--index", Index("n.ndx")}).out,
            "Maus\t-3\t20000101\nMaus\t9\t20010101\nMühe\t5\t19991231\n"
            "Müller\t12\t20240229\nZoë\t7\t\n");
}

// The root page's key count set to 0 once gave 25 of 274 rows with exit 0 and "not found"
// for keys that are there. A damaged index is an error (exit 2) for list and find alike,
// for an interior root over many leaves and for a single leaf.
TEST_F(Vrk1dbfIndexTest, ADamagedIndexIsAnErrorNeverAShortAnswer) {
  std::string rows;
  for (int i = 0; i < 274; ++i)
    rows += "N" + std::to_string(1000 + i) + "\t" + std::to_string(i) + "\t\n";
  ASSERT_EQ(Tool({"append", Table()}, rows).exitCode, 0);
  ASSERT_EQ(Tool({"index", Table(), "NAME", Index("n.ndx")}).exitCode, 0);
  ASSERT_EQ(Tool({"create", Index("s.dbf"), "NAME,C,10"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Index("s.dbf")}, "a\nb\nc\n").exitCode, 0);
  ASSERT_EQ(Tool({"index", Index("s.dbf"), "NAME", Index("s.ndx")}).exitCode, 0);
  for (const auto& [table, index, key] : {std::tuple{Table(), Index("n.ndx"), "N1200"},
                                          std::tuple{Index("s.dbf"), Index("s.ndx"), "b"}}) {
    std::vector<uint8_t> bytes = testing::ReadBytes(index);
    const uint32_t root = bytes[0] | bytes[1] << 8 | bytes[2] << 16;
    std::fill_n(bytes.begin() + root * 512, 4, 0);  // the root's key count
    testing::WriteBytes(index, bytes);
    const ProgramRun list = Tool({"list", table, "--index", index});
    EXPECT_EQ(list.exitCode, 2) << index << list.err;
    EXPECT_EQ(list.out, "") << index;
    EXPECT_NE(list.err.find("Fehler Nr. 222"), std::string::npos) << list.err;
    const ProgramRun find = Tool({"find", table, index, key});
    EXPECT_EQ(find.exitCode, 2) << index << find.out << find.err;
    const ProgramRun missing = Tool({"find", table, index, "nothing"});
    EXPECT_EQ(missing.exitCode, 2) << index << missing.out << missing.err;
  }
}

// An index made before a pack answered "find" with the record now standing where the one
// found stood, and "list --index" in a shifted order, both with exit 0. A record that does
// not carry its entry's key, or an entry past the table's end, makes the index out of
// date: an error that names it and says to rebuild it.
TEST_F(Vrk1dbfIndexTest, AnIndexOlderThanAPackIsOutOfDateNeverAnotherRecord) {
  ASSERT_EQ(Tool({"index", Table(), "NAME", Index("n.ndx")}).exitCode, 0);
  ASSERT_EQ(Tool({"delete", Table(), "1"}).exitCode, 0);
  ASSERT_EQ(Tool({"pack", Table()}).exitCode, 0);
  const auto expectOutOfDate = [&](const ProgramRun& run, const std::string& what) {
    EXPECT_EQ(run.exitCode, 2) << what << run.out;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_NE(run.err.find("Fehler Nr. 223"), std::string::npos) << what << run.err;
    EXPECT_NE(run.err.find("Index veraltet: " + Index("n.ndx")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("neu aufbauen"), std::string::npos) << run.err;
  };
  // Maus (-3) stood as record 2 and is record 1 now; Zoë's entry leads to Mühe.
  expectOutOfDate(Tool({"find", Table(), Index("n.ndx"), "Zo"}), "find after the pack");
  expectOutOfDate(Tool({"list", Table(), "--index", Index("n.ndx")}), "list after the pack");
  // One record appended: as many records as the index has entries, in other places.
  ASSERT_EQ(Tool({"append", Table()}, "Anna\t1\t\n").exitCode, 0);
  expectOutOfDate(Tool({"find", Table(), Index("n.ndx"), "Mühe"}), "find, count the same");
  expectOutOfDate(Tool({"list", Table(), "--index", Index("n.ndx")}), "list, count the same");
  // Built anew, it answers again.
  ASSERT_EQ(Tool({"index", Table(), "NAME", Index("n.ndx")}).exitCode, 0);
  EXPECT_EQ(Tool({"find", Table(), Index("n.ndx"), "Zo"}).out, "Zoë\t7\t\n");
}

TEST_F(Vrk1dbfIndexTest, ListFiltersWithExpressionsAndEvalShowsValues) {
  EXPECT_EQ(Tool({"list", Table(), "--filter", "QTY > 5 .AND. \"ü\" $ NAME"}).out,
            "Müller\t12\t20240229\n");
  EXPECT_EQ(Tool({"list", Table(), "--filter", "EMPTY"}).exitCode, 2);
  EXPECT_EQ(Tool({"eval", Table(), "UPPER(TRIM(NAME))+STR(QTY,4)"}).out,
            "1\tMÜLLER  12\n2\tMAUS  -3\n3\tZOË   7\n4\tMÜHE   5\n5\tMAUS   9\n");
  EXPECT_EQ(Tool({"eval", Table(), "BORN+1"}).out.substr(0, 11), "1\t20240301\n");
  EXPECT_EQ(Tool({"eval", Table(), "QTY/2 > 1"}).out, "1\t.T.\n2\t.F.\n3\t.T.\n4\t.T.\n5\t.T.\n");
  const ProgramRun zero = Tool({"eval", Table(), "QTY/0"});
  EXPECT_EQ(zero.exitCode, 2);
  EXPECT_NE(zero.err.find("Division durch 0"), std::string::npos);
  // The second record divides by zero; the first one's value was printed before.
  const ProgramRun second = Tool({"eval", Table(), "QTY/(QTY+3)"});
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_EQ(second.out, "1\t0.8\n");
  const ProgramRun bad = Tool({"eval", Table(), "NAME+"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("Fehler in dBASE-Ausdruck : NAME+ [AssignExpr]"), std::string::npos);
}

}  // namespace
}  // namespace vrk1::dbf
