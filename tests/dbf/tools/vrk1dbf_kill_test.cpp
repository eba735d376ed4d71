// A real vrk1dbf pack and append, killed with SIGKILL at each file operation in turn (the
// fault file system's VRK1_FAULT=kill:N, so the moments are chosen, not timed): afterwards
// the table reads in vrk1dbf and in dbfread as before the command or as after it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunCommand;

constexpr int kKilled = 128 + 9;

ProgramRun Tool(std::vector<std::string> args, const std::string& input = "",
                const std::string& fault = "") {
  args.insert(args.begin(), VRK1DBF_PATH);
  if (!fault.empty()) ::setenv("VRK1_FAULT", fault.c_str(), 1);
  ProgramRun run = RunCommand(args, input);
  ::unsetenv("VRK1_FAULT");
  return run;
}

// What dbfread finds in each table: its rows, one line per table.
std::map<std::string, std::string> DbfreadRows(const std::vector<std::string>& tables) {
  std::vector<std::string> argv = {
      "/usr/bin/python3", "-c",
      "import sys, dbfread\n"
      "for path in sys.argv[1:]:\n"
      "    try:\n"
      "        rows = [';'.join(str(v) for v in r.values()) for r in dbfread.DBF(path)]\n"
      "        print(path + '\\t' + '|'.join(rows))\n"
      "    except Exception as error:\n"
      "        print(path + '\\terror ' + str(error))\n"};
  argv.insert(argv.end(), tables.begin(), tables.end());
  const ProgramRun run = RunCommand(argv);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::map<std::string, std::string> rows;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    rows[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return rows;
}

std::string Lines(int from, int count) {
  std::string lines;
  for (int i = from; i < from + count; ++i) {
    lines += "Teil" + std::to_string(i) + "\t" + std::to_string(i) + ".25\n";
  }
  return lines;
}

// Runs the command killed at call 1, 2, ... until it runs to its end, each time on a fresh
// copy of the table, and checks every copy with both readers.
void KillAtEveryCall(const std::string& table, const std::vector<std::string>& args,
                     const std::string& input) {
  testing::TempFolder runs;
  const fs::path before = runs / "before.dbf";
  const fs::path after = runs / "after.dbf";
  fs::copy_file(table, before);
  fs::copy_file(table, after);
  std::vector<std::string> withAfter = args;
  withAfter.push_back(after.string());
  ASSERT_EQ(Tool(withAfter, input).exitCode, 0);
  std::vector<std::string> killed;
  for (int at = 1;; ++at) {
    ASSERT_LT(at, 400) << "never finished";
    const fs::path copy = runs / ("killed" + std::to_string(at) + ".dbf");
    fs::copy_file(table, copy);
    std::vector<std::string> withCopy = args;
    withCopy.push_back(copy.string());
    const ProgramRun run = Tool(withCopy, input, "kill:" + std::to_string(at));
    if (run.exitCode != kKilled) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      break;
    }
    killed.push_back(copy.string());
  }
  ASSERT_FALSE(killed.empty());
  const std::string dumpBefore = Tool({"dump", "--deleted", before.string()}).out;
  const std::string dumpAfter = Tool({"dump", "--deleted", after.string()}).out;
  ASSERT_NE(dumpBefore, dumpAfter);
  std::vector<std::string> all = killed;
  all.push_back(before.string());
  all.push_back(after.string());
  const std::map<std::string, std::string> rows = DbfreadRows(all);
  const std::string rowsBefore = rows.at(before.string());
  const std::string rowsAfter = rows.at(after.string());
  int disagreements = 0;
  for (const std::string& copy : killed) {
    const ProgramRun dump = Tool({"dump", "--deleted", copy});
    EXPECT_EQ(dump.exitCode, 0) << copy << ": " << dump.err;
    const bool oldDump = dump.out == dumpBefore;
    EXPECT_TRUE(oldDump || dump.out == dumpAfter) << copy << "\n" << dump.out;
    const bool oldRows = rows.at(copy) == rowsBefore;
    EXPECT_TRUE(oldRows || rows.at(copy) == rowsAfter) << copy << "\n" << rows.at(copy);
    // dbfread reads up to the end mark, the engine the records counted; the first new
    // record's flag and the count are two writes, between which the two may disagree.
    if (oldDump != oldRows) ++disagreements;
  }
  EXPECT_LE(disagreements, 1);
}

class Vrk1dbfKillTest : public ::testing::Test {
 protected:
  std::string Table() const { return dir_ / "teile.dbf"; }
  testing::TempFolder dir_;
};

TEST_F(Vrk1dbfKillTest, APackKilledAtAnyMomentLeavesTheOldTableOrThePackedOne) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,10", "PREIS,N,8,2"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, Lines(1, 8000)).exitCode, 0);  // more than one window
  for (const char* n : {"2", "5", "7999"}) ASSERT_EQ(Tool({"delete", Table(), n}).exitCode, 0);
  KillAtEveryCall(Table(), {"pack"}, "");
}

TEST_F(Vrk1dbfKillTest, AnAppendKilledAtAnyMomentAddsAllOrNothing) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,10", "PREIS,N,8,2"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, Lines(1, 5)).exitCode, 0);
  KillAtEveryCall(Table(), {"append"}, Lines(100, 40));
}

TEST_F(Vrk1dbfKillTest, TheNextAppendWritesOverWhatAKilledOneLeftAndBothReadersAgree) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,10", "PREIS,N,8,2"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, Lines(1, 5)).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, Lines(100, 40), "kill:20").exitCode, kKilled);
  EXPECT_GT(fs::file_size(Table()), 97u + 5 * 19 + 1);  // records past the count
  ASSERT_EQ(Tool({"append", Table()}, Lines(200, 2)).exitCode, 0);
  EXPECT_EQ(fs::file_size(Table()), 97u + 7 * 19 + 1);
  const ProgramRun dump = Tool({"dump", Table()});
  EXPECT_EQ(dump.out,
            "Teil1\t1.25\nTeil2\t2.25\nTeil3\t3.25\nTeil4\t4.25\nTeil5\t5.25\n"
            "Teil200\t200.25\nTeil201\t201.25\n");
  const std::string rows = DbfreadRows({Table()})[Table()];
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '|'), 6) << rows;
}

// "kill:1x" and "eio:2junk" once took effect as kill:1 and eio:2. A setting not understood
// is ignored, and said on standard error.
TEST_F(Vrk1dbfKillTest, AFaultSettingNotUnderstoodIsIgnoredWithAWarning) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,10", "PREIS,N,8,2"}).exitCode, 0);
  for (const char* setting : {"kill:1x", "eio:2junk"}) {
    const ProgramRun run = Tool({"append", Table()}, Lines(1, 2), setting);
    EXPECT_EQ(run.exitCode, 0) << setting << run.err;
    EXPECT_NE(run.err.find(std::string("VRK1_FAULT=") + setting + " nicht verstanden"),
              std::string::npos)
        << run.err;
  }
  EXPECT_EQ(Tool({"dump", Table()}).out, "Teil1\t1.25\nTeil2\t2.25\nTeil1\t1.25\nTeil2\t2.25\n");
}

}  // namespace
}  // namespace vrk1::dbf
