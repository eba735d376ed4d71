// The engine's tables read by independent readers from Debian (python3-dbfread,
// python3-dbf, gdal-bin), and tables python3-dbf writes read by the engine. A missing
// reader fails the test: scripts/install-deps.sh installs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::RunCommand;

constexpr char kPython[] = "/usr/bin/python3";
constexpr char kOgr2Ogr[] = "/usr/bin/ogr2ogr";
// Directory of peer_dump.py and peer_write.py; the trailing slash lets a script name be appended
// directly.
const std::string kPeers = std::string(VRK1_DBF_TEST_DIR) + "/peers/";

// The rows every reader must see: live records first, the deleted one last.
const char kRowsWithMemo[] =
    "\tMüller Straße\t42\t12.50\t0.1250\tT\t20240229\tGrüße\\nzweite Zeile\n"
    "\tZoë\t-7\t-3.25\t-1.5000\tF\t\t\n"
    "*\tgelöscht\t1\t1.00\t0.0000\tT\t20001231\tweg\n";
// The same rows without the memo column. In both texts each row starts with * for a deleted record
// or with nothing, dates read as YYYYMMDD and a blank date as an empty column.
const char kRowsWithoutMemo[] =
    "\tMüller Straße\t42\t12.50\t0.1250\tT\t20240229\n"
    "\tZoë\t-7\t-3.25\t-1.5000\tF\t\n"
    "*\tgelöscht\t1\t1.00\t0.0000\tT\t20001231\n";

class PeerTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    // Each reader is checked before any table is made, so a missing one fails with its install
    // hint and not with a failed dump.
    ASSERT_EQ(::access(kPython, X_OK), 0) << kPython << " missing: run scripts/install-deps.sh";
    const testing::ProgramRun check = RunCommand({kPython, "-c", "import dbfread, dbf"});
    ASSERT_EQ(check.exitCode, 0) << "python3-dbfread or python3-dbf missing: " << check.err;
    ASSERT_EQ(::access(kOgr2Ogr, X_OK), 0) << "gdal-bin missing: run scripts/install-deps.sh";
  }

  // The peer table through the engine: C, N with and without decimals, F, L, D and, for
  // memo versions, M; umlauts; the third record deleted.
  std::string MakeTable(uint8_t version, bool withMemo) {
    // Create takes the version from the engine settings, so it is set here before each table is
    // created.
    engine_.settings.tableVersion = version;
    std::vector<FieldSpec> fields = {{"NAME", 'C', 20, 0}, {"QTY", 'N', 6, 0},
                                     {"PRICE", 'N', 9, 2}, {"RATIO", 'F', 10, 4},
                                     {"OK", 'L', 1, 0},    {"DAY", 'D', 8, 0}};
    if (withMemo) fields.push_back({"NOTE", 'M', 10, 0});
    char name[16];
    // The file name carries the version in hex, e.g. 0x8B gives peer8b, so each case writes a
    // table of its own.
    std::snprintf(name, sizeof name, "peer%02x", version);
    EXPECT_TRUE(TableFile::Create(engine_, File(name), fields));
    TableFile table = OpenTable(name, {true});
    struct Row {
      const char* name;
      int64_t qty;
      double price, ratio;
      bool ok;
      const char* day;
      const char* note;
    };
    const Row rows[] = {
        {"Müller Straße", 42, 12.5, 0.125, true, "29.02.2024", "Grüße\nzweite Zeile"},
        {"Zoë", -7, -3.25, -1.5, false, "  .  .    ", ""},
        {"gelöscht", 1, 1.0, 0.0, true, "31.12.2000", "weg"}};
    RecordValues values;
    values.fields.resize(fields.size());
    for (const Row& row : rows) {
      // Texts are converted to CP1252 before packing, so umlauts and ß are stored as single bytes
      // that the readers must turn back into the UTF-8 of the expected rows.
      values.fields[0].text = Utf8ToCp1252(row.name);
      values.fields[1].integer = row.qty;
      values.fields[2].real = row.price;
      values.fields[3].real = row.ratio;
      values.fields[4].logical = row.ok;
      // Dates are given in the engine's DD.MM.YYYY form; the blank form in the second row stores
      // as an empty date.
      values.fields[5].text = row.day;
      if (withMemo) {
        // A memo field holds a block number; an empty note keeps 0 and gets no memo text, so its
        // memo column dumps empty.
        values.fields[6].integer = 0;
        if (*row.note != '\0') values.fields[6].integer = *table.AppendMemo(Utf8ToCp1252(row.note));
      }
      table.Pack(values);
      EXPECT_TRUE(table.AppendRecord());
    }
    // The third record is flagged only after all three are appended; it stays in the file, so the
    // dumps show it with * and GDAL leaves it out.
    EXPECT_TRUE(table.WriteDeletionFlag(3, true));
    EXPECT_TRUE(table.Close());
    // A table without memos gets first byte 0x03 unless 0x83 was asked for; e.g. MakeTable(0x8B,
    // false) writes 0x03, while 0x8B with memos keeps 0x8B.
    EXPECT_EQ(testing::ReadBytes(File(std::string(name) + ".dbf"))[0],
              version == 0x83 || withMemo ? version : 0x03);
    return File(std::string(name) + ".dbf");
  }

  std::string PeerDump(const std::string& reader, const std::string& table) {
    const testing::ProgramRun result =
        RunCommand({kPython, kPeers + "peer_dump.py", reader, table});
    // A failing reader is reported but its output is still returned, so the row comparison fails
    // too and shows what it printed.
    EXPECT_EQ(result.exitCode, 0) << reader << ": " << result.err;
    return result.out;
  }
};

TEST_F(PeerTest, PlainDbase3TableReadsTheSameInEveryPeer) {
  const std::string table = MakeTable(0x8B, false);
  EXPECT_EQ(testing::ReadBytes(table)[0], 0x03);
  EXPECT_EQ(PeerDump("dbfread", table), kRowsWithoutMemo);
  EXPECT_EQ(PeerDump("dbf", table), kRowsWithoutMemo);
  // GDAL leaves deleted records out and writes reals with their stored decimals.
  const testing::ProgramRun csv = RunCommand(
      {kOgr2Ogr, "--config", "SHAPE_ENCODING", "CP850", "-f", "CSV", "/vsistdout/", table});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "NAME,QTY,PRICE,RATIO,OK,DAY\n"
            "Müller Straße,\"42\",12.50,0.1250,T,2024/02/29\n"
            "Zoë,\"-7\",-3.25,-1.5000,F,\n");
}

// The memo layouts: dBASE III, FoxPro and dBASE IV (which python3-dbf does not read).
TEST_F(PeerTest, MemoTablesReadTheSameInThePeers) {
  const struct {
    uint8_t version;
    std::vector<std::string> readers;
  } kCases[] = {
      {0x83, {"dbfread", "dbf"}},
      {0xF5, {"dbfread", "dbf"}},
      {0x8B, {"dbfread"}},
  };
  // Each version gets a table of its own, dumped by each reader listed for it.
  for (const auto& c : kCases) {
    const std::string table = MakeTable(c.version, true);
    for (const std::string& reader : c.readers) {
      EXPECT_EQ(PeerDump(reader, table), kRowsWithMemo)
          << std::hex << int{c.version} << " " << reader;
    }
  }
}

TEST_F(PeerTest, TablesWrittenByPythonDbfReadWithIdenticalValues) {
  for (const char* kind : {"db3", "fp"}) {
    const std::string path = File(std::string("py") + kind + ".dbf");
    // peer_write.py writes a table of the named kind, db3 or fp, at path; the engine's
    // command-line tool then dumps it with deleted records included.
    const testing::ProgramRun written = RunCommand({kPython, kPeers + "peer_write.py", kind, path});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const testing::ProgramRun dump = RunCommand({VRK1DBF_PATH, "dump", "--deleted", path});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    // These tables have no RATIO column, so each row has one value fewer than kRowsWithMemo.
    EXPECT_EQ(dump.out,
              "\tMüller Straße\t42\t12.50\tT\t20240229\tGrüße\\nzweite Zeile\n"
              "\tZoë\t-7\t-3.25\tF\t\t\n"
              "*\tgelöscht\t1\t1.00\tT\t20001231\tweg\n")
        << kind;
    // And through the engine's typed values.
    TableFile table = OpenTable(std::string("py") + kind);
    // fp tables must read as version 0xF5 and db3 tables as 0x83.
    EXPECT_EQ(table.Version(), std::string(kind) == "fp" ? 0xF5 : 0x83);
    ASSERT_TRUE(table.ReadRecord(1));
    // Without RATIO the field indexes shift: 3 is the logical, 4 the date and 5 the memo block.
    RecordValues values;
    table.Unpack(values);
    // The character field is padded with blanks to its width, so only the 13 single-byte
    // characters of the name are compared.
    EXPECT_EQ(values.fields[0].text.substr(0, 13), Utf8ToCp1252("Müller Straße"));
    EXPECT_EQ(values.fields[1].integer, 42);
    EXPECT_DOUBLE_EQ(values.fields[2].real, 12.5);
    EXPECT_TRUE(values.fields[3].logical);
    EXPECT_EQ(values.fields[4].text, "29.02.2024");
    // The memo block number from field 5 is read back and compared as CP1252 text.
    EXPECT_EQ(table.ReadMemo(values.fields[5].integer), Utf8ToCp1252("Grüße\nzweite Zeile"));
  }
}

}  // namespace
}  // namespace vrk1::dbf
