// The table tool as scripts use it: arguments in, UTF-8 text out, the error code as
// exit status.
#include <gtest/gtest.h>

#include "dbf/test_support.h"

namespace vrk1::dbf {
namespace {

using testing::ProcessResult;
using testing::RunProcess;

class Vrk1dbfTest : public ::testing::Test {
 protected:
  ProcessResult Tool(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), VRK1DBF_PATH);
    return RunProcess(args, input);
  }
  std::string Table() const { return dir_.File("t.dbf"); }
  testing::TempDir dir_;
};

TEST_F(Vrk1dbfTest, CreateAppendDumpRoundTrip) {
  ASSERT_EQ(
      Tool({"create", Table(), "NAME,C,12", "QTY,N,5,0", "P,N,7,2", "OK,L", "D,D", "M,M"}).status,
      0);
  const std::string rows =
      "Größe\t12\t3.50\tT\t20240229\tzwei\\nZeilen\\tmit Tab\n"
      "b\t-1\t0.00\tF\t\t\n";
  const ProcessResult append = Tool({"append", Table()}, rows);
  ASSERT_EQ(append.status, 0) << append.err;
  EXPECT_EQ(Tool({"dump", Table()}).out, rows);
  ASSERT_EQ(Tool({"delete", Table(), "1"}).status, 0);
  EXPECT_EQ(Tool({"dump", Table()}).out, "b\t-1\t0.00\tF\t\t\n");
  EXPECT_EQ(Tool({"dump", "--deleted", Table()}).out,
            "*\t" + rows.substr(0, rows.find('\n') + 1) + "\tb\t-1\t0.00\tF\t\t\n");
  ASSERT_EQ(Tool({"pack", Table()}).status, 0);
  EXPECT_EQ(Tool({"dump", "--deleted", Table()}).out, "\tb\t-1\t0.00\tF\t\t\n");
}

TEST_F(Vrk1dbfTest, InfoListsHeaderAndFields) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,20", "PRICE,N,8,2"}).status, 0);
  const ProcessResult info = Tool({"info", Table()});
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("version\t0x03\n"), std::string::npos);
  EXPECT_NE(info.out.find("records\t0\n"), std::string::npos);
  EXPECT_NE(info.out.find("header length\t97\nrecord length\t29\nfields\t2\n"), std::string::npos);
  EXPECT_NE(info.out.find("NAME\tC\t20\t0\nPRICE\tN\t8\t2\n"), std::string::npos);
}

TEST_F(Vrk1dbfTest, EngineErrorsPrintNumberAndTextAndExitWithTheCode) {
  const ProcessResult missing = Tool({"dump", dir_.File("none.dbf")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("Fehler Nr. 2 (Datei nicht gefunden)"), std::string::npos);
  testing::WriteBytes(Table(), std::vector<uint8_t>(40, 0x30));
  const ProcessResult bad = Tool({"info", Table()});
  EXPECT_EQ(bad.status, 210);
  EXPECT_NE(bad.err.find("Fehler Nr. 210 (Keine dBASE-Datei)"), std::string::npos);
  EXPECT_NE(bad.err.find("Versions-Byte ungültig"), std::string::npos);  // printed as UTF-8
}

TEST_F(Vrk1dbfTest, BadInputStopsTheAppendAtItsLine) {
  ASSERT_EQ(Tool({"create", Table(), "QTY,N,3,0"}).status, 0);
  const ProcessResult wide = Tool({"append", Table()}, "1\n12345\n");
  EXPECT_EQ(wide.status, 211);
  EXPECT_NE(wide.err.find("Zeile 2"), std::string::npos);
  EXPECT_EQ(Tool({"dump", Table()}).out, "1\n");
  EXPECT_EQ(Tool({"append", Table()}, "1\t2\n").status, 211);
  EXPECT_EQ(Tool({"create", Table(), "X,Q,3"}).status, 211);
  EXPECT_EQ(Tool({"delete", Table(), "9"}).status, 212);
  EXPECT_EQ(Tool({"frobnicate", Table()}).status, 220);
}

// Every value fills its field with characters that grow the most on the way out (three
// UTF-8 bytes each, or a two-byte escape), in fields at the start and the end of the line.
TEST_F(Vrk1dbfTest, DumpKeepsFieldsThatGrowMostOnTheWayOut) {
  ASSERT_EQ(Tool({"create", Table(), "A,C,4", "M,M", "B,C,6"}).status, 0);
  const std::string memo(3000, '\\');
  std::string escapedMemo;
  for (size_t i = 0; i < memo.size(); ++i) escapedMemo += "\\\\";
  const std::string rows = "€€€€\t" + escapedMemo +
                           "\t\\t\\n\\r\\\\ŒŽ\n"
                           "\t€ ‰\t  x\n";
  const ProcessResult append = Tool({"append", Table()}, rows);
  ASSERT_EQ(append.status, 0) << append.err;
  EXPECT_EQ(Tool({"dump", Table()}).out, rows);
}

TEST_F(Vrk1dbfTest, DumpThatCannotBeWrittenFails) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,40"}).status, 0);
  std::string rows;
  for (int i = 0; i < 40000; ++i)
    rows += "a name long enough to fill blocks " + std::to_string(i) + "\n";
  ASSERT_EQ(Tool({"append", Table()}, rows).status, 0);
  const ProcessResult full =
      RunProcess({"/bin/sh", "-c", "exec \"$0\" dump \"$1\" >/dev/full", VRK1DBF_PATH, Table()});
  EXPECT_EQ(full.status, 101);
  EXPECT_NE(full.err.find("Fehler Nr. 101"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace vrk1::dbf
