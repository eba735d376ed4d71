// The table tool as scripts use it: arguments in, UTF-8 text out; exit status 0, or 2
// with one line "vrk1dbf: ..." on an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dbf/engine_settings.h"
#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "support/small_disk.h"

namespace vrk1::dbf {
namespace {

using testing::ProgramRun;
using testing::RunCommand;

class Vrk1dbfTest : public ::testing::Test {
 protected:
  ProgramRun Tool(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), VRK1DBF_PATH);
    return RunCommand(args, input);
  }
  std::string Table() const { return dir_ / "t.dbf"; }
  testing::TempFolder dir_;
};

TEST_F(Vrk1dbfTest, CreateAppendDumpRoundTrip) {
  ASSERT_EQ(
      Tool({"create", Table(), "NAME,C,12", "QTY,N,5,0", "P,N,7,2", "OK,L", "D,D", "M,M"}).exitCode,
      0);
  const std::string rows =
      "Größe\t12\t3.50\tT\t20240229\tzwei\\nZeilen\\tmit Tab\n"
      "b\t-1\t0.00\tF\t\t\n";
  const ProgramRun append = Tool({"append", Table()}, rows);
  ASSERT_EQ(append.exitCode, 0) << append.err;
  EXPECT_EQ(Tool({"dump", Table()}).out, rows);
  ASSERT_EQ(Tool({"delete", Table(), "1"}).exitCode, 0);
  EXPECT_EQ(Tool({"dump", Table()}).out, "b\t-1\t0.00\tF\t\t\n");
  EXPECT_EQ(Tool({"dump", "--deleted", Table()}).out,
            "*\t" + rows.substr(0, rows.find('\n') + 1) + "\tb\t-1\t0.00\tF\t\t\n");
  ASSERT_EQ(Tool({"pack", Table()}).exitCode, 0);
  EXPECT_EQ(Tool({"dump", "--deleted", Table()}).out, "\tb\t-1\t0.00\tF\t\t\n");
}

TEST_F(Vrk1dbfTest, InfoListsHeaderAndFields) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,20", "PRICE,N,8,2"}).exitCode, 0);
  const ProgramRun info = Tool({"info", Table()});
  ASSERT_EQ(info.exitCode, 0);
  EXPECT_NE(info.out.find("version\t0x03\n"), std::string::npos);
  EXPECT_NE(info.out.find("records\t0\n"), std::string::npos);
  EXPECT_NE(info.out.find("header length\t97\nrecord length\t29\nfields\t2\n"), std::string::npos);
  EXPECT_NE(info.out.find("NAME\tC\t20\t0\nPRICE\tN\t8\t2\n"), std::string::npos);
}

// Scripts name files in UTF-8 like every other program's argument; a table, its index and
// a field with umlauts are made, found and shown under those names.
TEST_F(Vrk1dbfTest, NamesWithUmlautsAreTheFilesOnDisk) {
  const std::filesystem::path folder = dir_.Path() / u8"Maß";
  std::filesystem::create_directory(folder);
  const std::string table = (folder / u8"Größe.dbf").string();
  const std::string index = (folder / u8"Länge.ndx").string();
  const ProgramRun create = Tool({"create", table, "NAME,C,10", "LÄNGE,N,5,0"});
  ASSERT_EQ(create.exitCode, 0) << create.err;
  ASSERT_TRUE(std::filesystem::exists(folder / u8"Größe.dbf"));
  ASSERT_EQ(Tool({"append", table}, "Öl\t7\nWasser\t3\n").exitCode, 0);
  const ProgramRun info = Tool({"info", table});
  EXPECT_EQ(info.out.rfind("file\t" + table + "\n", 0), 0u) << info.out;
  EXPECT_NE(info.out.find("\nLÄNGE\tN\t5\t0\n"), std::string::npos) << info.out;
  ASSERT_EQ(Tool({"index", table, "NAME", index}).exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(folder / u8"Länge.ndx"));
  EXPECT_EQ(Tool({"find", table, index, "Öl"}).out, "Öl\t7\n");
}

// The error as one line "vrk1dbf: " + number, text and detail, and exit status 2.
void ExpectOneLineError(const ProgramRun& run, const std::string& part) {
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_EQ(run.err.rfind("vrk1dbf: ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(part), std::string::npos) << run.err;
}

TEST_F(Vrk1dbfTest, EngineErrorsAreOneLineAndExitWithTwo) {
  ExpectOneLineError(Tool({"dump", (dir_ / "none.dbf")}), "Fehler Nr. 2 (Datei nicht gefunden)");
  testing::WriteBytes(Table(), std::vector<uint8_t>(40, 0x30));
  const ProgramRun bad = Tool({"info", Table()});
  ExpectOneLineError(bad, "Fehler Nr. 210 (Keine dBASE-Datei): ");
  EXPECT_NE(bad.err.find("Versions-Byte ungültig"), std::string::npos);  // printed as UTF-8
}

TEST_F(Vrk1dbfTest, HelpPrintsTheUsageAndEndsWithZero) {
  for (const char* option : {"--help", "-h"}) {
    const ProgramRun help = Tool({option});
    EXPECT_EQ(help.exitCode, 0) << option;
    EXPECT_EQ(help.out.rfind("usage: vrk1dbf info FILE\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
  ExpectOneLineError(Tool({}), "--help");
}

// A bad line anywhere adds nothing, so the mended input can simply be run again.
TEST_F(Vrk1dbfTest, AppendChecksEveryLineFirstAndWritesAllOrNothing) {
  ASSERT_EQ(Tool({"create", Table(), "QTY,N,3,0", "NAME,C,5"}).exitCode, 0);
  const struct {
    const char* input;
    const char* problem;
  } kBadInputs[] = {{"1\ta\n12345\tb\n", "Zeile 2: "},
                    {"1\ta\n2\n", "Zeile 2: 1 Werte statt 2"},
                    {"1\ta\n2\tb\n3\t\xC3\n", "Zeile 3: kein gültiges UTF-8"},
                    {"1\t\xED\xA0\x80\n", "Zeile 1: kein gültiges UTF-8"},  // a surrogate
                    {"1\t\xC0\xAF\n", "Zeile 1: kein gültiges UTF-8"},      // overlong "/"
                    // Escapes and raw bytes that would put a control character into a text.
                    {"1\ta\\r\\nb\n", "Zeile 1: NAME: Steuerzeichen"},
                    {"1\ta\\tb\n", "Zeile 1: NAME: Steuerzeichen"},
                    {"1\ta\x01\n", "Zeile 1: NAME: Steuerzeichen"},
                    {"1\ta\x1A\n", "Zeile 1: NAME: Steuerzeichen"}};
  for (const auto& bad : kBadInputs) {
    ExpectOneLineError(Tool({"append", Table()}, bad.input), bad.problem);
    EXPECT_EQ(Tool({"dump", Table()}).out, "") << bad.input;
  }
  ASSERT_EQ(Tool({"append", Table()}, "1\ta\n2\tÖl\n").exitCode, 0);
  EXPECT_EQ(Tool({"dump", Table()}).out, "1\ta\n2\tÖl\n");
}

// dBASE tables end at 2 GB: a run of appends that would pass it adds nothing and says why.
TEST_F(Vrk1dbfTest, AppendBeyondTwoGigabytesIsRefusedBeforeAnyWrite) {
  ASSERT_EQ(Tool({"create", Table(), "QUELLE,C,254"}).exitCode, 0);
  testing::FillToTheLimit(Table(), 2);
  const auto before = testing::SizeAndCount(Table());
  const ProgramRun refused = Tool({"append", Table()}, "a\nb\nc\n");
  ExpectOneLineError(refused, "würde mit 3 weiteren Datensätzen ");
  ExpectOneLineError(refused, "darf höchstens 2147483647 Bytes haben (2 GB). Nichts angefügt.");
  EXPECT_EQ(testing::SizeAndCount(Table()), before);
  ASSERT_EQ(Tool({"append", Table()}, "a\nb\n").exitCode, 0);
  EXPECT_EQ(testing::SizeAndCount(Table()).second, before.second + 2);
}

// The disk fills after the first records of a run are in: they are taken back, so the run
// can be repeated once there is room without doubling them.
TEST_F(Vrk1dbfTest, AppendOnAFullDiskAddsNothing) {
  const std::string disk = dir_ / "disk";
  std::filesystem::create_directory(disk);
  {
    std::ofstream lines(dir_ / "lines.txt");
    for (int n = 1; n <= 100; ++n)
      lines << "Werkstoff " << n << '\t' << n << ".5\t" << std::string(600, 'x') << '\n';
  }
  const auto run = vrk1::testing::RunOnSmallDisk(disk, 256, R"(
t="$0/t.dbf"; tool=$1; lines=$2; out=$3
"$tool" create "$t" NAME,C,20 RM,N,8,1 NOTE,M,10 || exit 1
printf 'Stahl\t600.0\tkurz\n' | "$tool" append "$t" || exit 1
cp "$t" "$out/before.dbf"
dd if=/dev/zero of="$0/fill" bs=1k 2>/dev/null
"$tool" append "$t" < "$lines"; echo "full $?"
cmp -s "$t" "$out/before.dbf" && echo "table unchanged"
rm "$0/fill"
"$tool" append "$t" < "$lines"; echo "room $?"
"$tool" dump "$t" | wc -l
)",
                                                 {VRK1DBF_PATH, dir_ / "lines.txt", dir_.String()});
  if (!run) GTEST_SKIP() << "this machine allows no private tmpfs";
  EXPECT_EQ(run->out, "full 2\ntable unchanged\nroom 0\n101\n") << run->err;
  EXPECT_NE(run->err.find("vrk1dbf: Fehler Nr. 1004"), std::string::npos) << run->err;
}

TEST_F(Vrk1dbfTest, CreateKeepsAnExistingTableUnlessForced) {
  ASSERT_EQ(Tool({"create", Table(), "QTY,N,3,0"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, "7\n").exitCode, 0);
  ExpectOneLineError(Tool({"create", Table(), "X,C,3"}), "--force");
  EXPECT_EQ(Tool({"dump", Table()}).out, "7\n");
  ASSERT_EQ(Tool({"create", "--force", Table(), "X,C,3"}).exitCode, 0);
  EXPECT_EQ(Tool({"dump", Table()}).out, "");
}

TEST_F(Vrk1dbfTest, OutputThatCannotBeWrittenIsAnError) {
  ASSERT_EQ(Tool({"create", Table(), "QTY,N,3,0"}).exitCode, 0);
  ASSERT_EQ(Tool({"append", Table()}, "7\n").exitCode, 0);
  const ProgramRun full =
      RunCommand({"/bin/sh", "-c", "exec \"$0\" dump \"$1\" > /dev/full", VRK1DBF_PATH, Table()});
  ExpectOneLineError(full, "Schreibfehler");
}

TEST_F(Vrk1dbfTest, ErrorsOfEveryKindExitWithTwo) {
  ASSERT_EQ(Tool({"create", Table(), "QTY,N,3,0"}).exitCode, 0);
  ExpectOneLineError(Tool({"create", dir_ / "q.dbf", "X,Q,3"}), "Fehler Nr. 211");
  ExpectOneLineError(Tool({"delete", Table(), "9"}), "Fehler Nr. 212");
  ExpectOneLineError(Tool({"frobnicate", Table()}), "Fehler Nr. 220");
}

// Every value fills its field with characters that grow the most on the way out (three
// UTF-8 bytes each, or a two-byte escape), in fields at the start and the end of the line.
TEST_F(Vrk1dbfTest, DumpKeepsFieldsThatGrowMostOnTheWayOut) {
  ASSERT_EQ(Tool({"create", Table(), "A,C,4", "M,M", "B,C,6"}).exitCode, 0);
  const std::string memo(3000, '\\');
  std::string escapedMemo;
  for (size_t i = 0; i < memo.size(); ++i) escapedMemo += "\\\\";
  // Text fields take no control characters; backslashes double on the way out.
  const std::string rows = "€€€€\t" + escapedMemo +
                           "\t\\\\\\\\\\\\\\\\ŒŽ\n"
                           "\t€ ‰\t  x\n";
  const ProgramRun append = Tool({"append", Table()}, rows);
  ASSERT_EQ(append.exitCode, 0) << append.err;
  EXPECT_EQ(Tool({"dump", Table()}).out, rows);
}

// A dump of a 300 MB memo took 1.18 GB of memory: the text read whole, then the line
// grown for it. Read and written a piece at a time, a 32 MiB memo dumps within 64 MiB of
// data, where reading it whole needs four times its size.
TEST_F(Vrk1dbfTest, DumpStreamsALargeMemoInsteadOfHoldingIt) {
  constexpr size_t kMemoBytes = size_t{32} << 20;
  {
    ErrorReporter errors;
    errors.SetRaise(true);
    EngineContext engine(errors);
    ASSERT_TRUE(TableFile::Create(engine, Table(), {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}}));
    std::optional<TableFile> table = TableFile::Open(engine, Table(), {true});
    ASSERT_TRUE(table);
    const std::optional<int64_t> block = table->AppendMemo(std::string(kMemoBytes, 'x'));
    ASSERT_TRUE(block);
    RecordValues values;
    values.fields.resize(2);
    values.fields[0].text = "lang";
    values.fields[1].integer = *block;
    table->Pack(values);
    ASSERT_TRUE(table->AppendRecord());
    ASSERT_TRUE(table->Close());
  }
  const std::string out = dir_ / "dump.txt";
  const ProgramRun run = RunCommand(
      {"/bin/sh", "-c", "exec /usr/bin/prlimit --data=67108864 \"$0\" dump \"$1\" >\"$2\"",
       VRK1DBF_PATH, Table(), out});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(std::filesystem::file_size(out), 4 + 1 + kMemoBytes + 1);
  std::ifstream dump(out);
  std::string head(8, '\0');
  dump.read(head.data(), 8);
  EXPECT_EQ(head, "lang\txxx");
}

TEST_F(Vrk1dbfTest, DumpThatCannotBeWrittenFails) {
  ASSERT_EQ(Tool({"create", Table(), "NAME,C,40"}).exitCode, 0);
  std::string rows;
  for (int i = 0; i < 40000; ++i)
    rows += "a name long enough to fill blocks " + std::to_string(i) + "\n";
  ASSERT_EQ(Tool({"append", Table()}, rows).exitCode, 0);
  const ProgramRun full =
      RunCommand({"/bin/sh", "-c", "exec \"$0\" dump \"$1\" >/dev/full", VRK1DBF_PATH, Table()});
  EXPECT_EQ(full.exitCode, 2);  // every error of the tool ends with 2
  EXPECT_NE(full.err.find("Fehler Nr. 101"), std::string::npos) << full.err;
}

}  // namespace
}  // namespace vrk1::dbf
