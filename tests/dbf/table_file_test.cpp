#include "dbf/table_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/byte_order.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"
#include "util/platform/memory_file_system.h"

namespace vrk1::dbf {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class TableFileTest : public testing::EngineTest {
 protected:
  // A table C(20) NAME, N(8,2) PRICE with the given records appended (exclusive).
  void MakePriceTable(const std::string& name,
                      const std::vector<std::pair<std::string, double>>& rows) {
    ASSERT_TRUE(
        TableFile::Create(engine_, File(name), {{"name", 'C', 20, 0}, {"price", 'N', 8, 2}}));
    TableFile table = OpenTable(name, {true});
    RecordValues values;
    values.fields.resize(2);
    for (const auto& [text, price] : rows) {
      values.fields[0].text = text;
      values.fields[1].real = price;
      table.Pack(values);
      ASSERT_TRUE(table.AppendRecord());
    }
    ASSERT_TRUE(table.Close());
  }
  std::vector<std::string> Names(TableFile& table) {
    std::vector<std::string> names;
    for (uint32_t n = 1; n <= table.RecordCount(); ++n) {
      EXPECT_TRUE(table.ReadRecord(n));
      names.emplace_back(table.FieldText(0).substr(0, table.FieldText(0).find(' ')));
    }
    return names;
  }
};

TEST_F(TableFileTest, NewTableWithoutMemoIsHeaderAndEndMarker) {
  ASSERT_TRUE(
      TableFile::Create(engine_, File("plain"), {{" Name ", 'c', 20, 3}, {"PRICE", 'N', 8, 2}}));
  const std::vector<uint8_t> bytes = ReadBytes(File("plain.dbf"));
  ASSERT_EQ(bytes.size(), 98u);
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(GetLe32(&bytes[4]), 0u);
  EXPECT_EQ(GetLe16(&bytes[8]), 97u);
  EXPECT_EQ(GetLe16(&bytes[10]), 29u);
  EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 36), "NAME");
  EXPECT_EQ(bytes[32 + 11], 'C');
  EXPECT_EQ(bytes[32 + 16], 20);
  EXPECT_EQ(bytes[32 + 17], 0);  // decimals only for N and F
  EXPECT_EQ(bytes[64 + 17], 2);
  for (size_t d : {32u, 64u}) {
    for (size_t i = 12; i < 16; ++i) EXPECT_EQ(bytes[d + i], 0) << d << ":" << i;
    for (size_t i = 18; i < 32; ++i) EXPECT_EQ(bytes[d + i], 0) << d << ":" << i;
  }
  EXPECT_EQ(bytes[96], 0x0D);
  EXPECT_EQ(bytes[97], 0x1A);
  EXPECT_FALSE(std::filesystem::exists(File("plain.dbt")));
}

TEST_F(TableFileTest, MemoFieldGivesVersion8BAndADbaseIvMemoFile) {
  ASSERT_TRUE(TableFile::Create(engine_, File("stock"),
                                {{"NAME", 'C', 20, 0}, {"PRICE", 'N', 8, 2}, {"NOTE", 'M', 4, 0}}));
  const std::vector<uint8_t> table = ReadBytes(File("stock.dbf"));
  EXPECT_EQ(table[0], 0x8B);
  EXPECT_EQ(table[96 + 16], 10);  // memo length forced to 10
  const std::vector<uint8_t> memo = ReadBytes(File("stock.dbt"));
  ASSERT_EQ(memo.size(), 24u);
  EXPECT_EQ(GetLe32(&memo[0]), 1u);
  EXPECT_EQ(std::string(memo.begin() + 8, memo.begin() + 13), "stock");
  EXPECT_EQ(memo[13], 0);
  EXPECT_EQ(memo[18], 0x02);
  EXPECT_EQ(memo[19], 0x01);
  EXPECT_EQ(GetLe16(&memo[20]), 512u);
}

TEST_F(TableFileTest, Version8CUsesTheExtendedHeader) {
  engine_.settings.tableVersion = 0x8C;
  ASSERT_TRUE(TableFile::Create(engine_, File("ext"), {{"A", 'C', 5, 0}, {"M", 'M', 10, 0}}));
  std::vector<uint8_t> bytes = ReadBytes(File("ext.dbf"));
  EXPECT_EQ(bytes[0], 0x8C);
  EXPECT_EQ(GetLe16(&bytes[8]), 48u * 2 + 69);
  EXPECT_EQ(std::string(bytes.begin() + 32, bytes.begin() + 40), "DBWINWE0");
  EXPECT_EQ(bytes[68 + 32], 'C');
  EXPECT_EQ(bytes[68 + 33], 5);
  EXPECT_EQ(bytes[116 + 32], 'M');
  EXPECT_EQ(bytes[68 + 96], 0x0D);
  TableFile table = OpenTable("ext");
  ASSERT_EQ(table.Fields().size(), 2u);
  EXPECT_EQ(table.Fields()[1].offset, 6);
  ASSERT_TRUE(table.Close());
  // Without memo fields the same setting writes version 0x04.
  ASSERT_TRUE(TableFile::Create(engine_, File("ext4"), {{"A", 'C', 5, 0}}));
  EXPECT_EQ(ReadBytes(File("ext4.dbf"))[0], 0x04);
}

TEST_F(TableFileTest, Version83StoresFloatAsNumericAndOtherVersionsKeepIt) {
  engine_.settings.tableVersion = 0x83;
  ASSERT_TRUE(TableFile::Create(engine_, File("f83"), {{"F", 'F', 8, 2}, {"M", 'M', 10, 0}}));
  EXPECT_EQ(ReadBytes(File("f83.dbf"))[32 + 11], 'N');
  EXPECT_EQ(ReadBytes(File("f83.dbt")).size(), 513u);
  engine_.settings.tableVersion = 0xF5;
  ASSERT_TRUE(TableFile::Create(engine_, File("ff5"), {{"F", 'F', 8, 2}, {"M", 'M', 10, 0}}));
  EXPECT_EQ(ReadBytes(File("ff5.dbf"))[32 + 11], 'F');
  const std::vector<uint8_t> fpt = ReadBytes(File("ff5.fpt"));
  ASSERT_EQ(fpt.size(), 512u);
  EXPECT_EQ(GetBe32(&fpt[0]), 1u);
  EXPECT_EQ(fpt[6], 0x02);
  EXPECT_EQ(fpt[7], 0x00);
}

TEST_F(TableFileTest, InvalidDefinitionsAreRefused) {
  const std::vector<std::vector<FieldSpec>> cases = {
      {},
      {{"   ", 'C', 5, 0}},
      {{"A", 'C', 0, 0}},
      {{"A", 'N', 0, 0}},
      {{"A", 'X', 5, 0}},
      {{"A", 'C', 256, 0}},
      {{"A", 'N', 4, 4}},
  };
  for (const auto& fields : cases) {
    const std::string message =
        ExpectError(211, [&] { (void)TableFile::Create(engine_, File("bad"), fields); });
    EXPECT_NE(message.find("[CreateDBF]"), std::string::npos);
  }
  // Blob types need a dBASE IV version.
  engine_.settings.tableVersion = 0x83;
  ExpectError(211, [&] { (void)TableFile::Create(engine_, File("bad"), {{"B", 'B', 10, 0}}); });
}

TEST_F(TableFileTest, RecordsRoundTripWithOemConversion) {
  MakePriceTable("p", {{Utf8ToCp1252("Müller"), 12.5}, {"Zoe", -3.25}});
  const std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  EXPECT_EQ(bytes[97 + 2], 0x81);  // ü in code page 850 on disk
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(bytes.size(), 97u + 2 * 29 + 1);
  TableFile table = OpenTable("p");
  EXPECT_EQ(table.RecNo(), 1u);
  ASSERT_TRUE(table.ReadRecord(1));
  RecordValues values;
  table.Unpack(values);
  EXPECT_EQ(values.fields[0].text, Utf8ToCp1252("Müller") + std::string(14, ' '));
  EXPECT_DOUBLE_EQ(values.fields[1].real, 12.5);
  ASSERT_TRUE(table.ReadRecord(2, ReadMode::Sequential));
  table.Unpack(values);
  EXPECT_DOUBLE_EQ(values.fields[1].real, -3.25);
}

TEST_F(TableFileTest, AnsiLanguageStoresBytesUnchanged) {
  ASSERT_TRUE(TableFile::Create(engine_, File("a"), {{"NAME", 'C', 4, 0}}));
  TableFile table = OpenTable("a", {true, false, TableLanguage::Ansi});
  table.MutableBuffer() = " \xFC  x";
  ASSERT_TRUE(table.AppendRecord());
  ASSERT_TRUE(table.Close());
  EXPECT_EQ(ReadBytes(File("a.dbf"))[66], 0xFC);
}

TEST_F(TableFileTest, WritingBeyondTheEndAppendsAtCountPlusOne) {
  MakePriceTable("p", {{"A", 1}, {"B", 2}});
  TableFile table = OpenTable("p", {true});
  ASSERT_TRUE(table.ReadRecord(1));
  ASSERT_TRUE(table.WriteRecord(7));
  EXPECT_EQ(table.RecordCount(), 3u);
  EXPECT_EQ(table.RecNo(), 3u);
  EXPECT_EQ(table.Modification(), ModState::Appended);
  ASSERT_TRUE(table.Close());
  const std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  EXPECT_EQ(GetLe32(&bytes[4]), 3u);
  EXPECT_EQ(bytes.size(), 97u + 3 * 29 + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
}

TEST_F(TableFileTest, FlushAfterWriteKeepsTheHeaderCurrentOnEveryAppend) {
  MakePriceTable("p", {});
  engine_.settings.flushAfterWrite = true;
  TableFile table = OpenTable("p", {true});
  table.BlankBuffer();
  ASSERT_TRUE(table.AppendRecord());
  const std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));  // table still open
  EXPECT_EQ(GetLe32(&bytes[4]), 1u);
  EXPECT_EQ(bytes.size(), 97u + 29 + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(table.Modification(), ModState::Unchanged);
}

TEST_F(TableFileTest, ReadingOutsideTheRecordsIsAnError) {
  MakePriceTable("p", {{"A", 1}});
  TableFile table = OpenTable("p");
  const std::string message = ExpectError(212, [&] { (void)table.ReadRecord(2); });
  EXPECT_NE(message.find(Oem("Ungültige Datensatznr. = 2 (")), std::string::npos);
  EXPECT_NE(message.find(")  [GetDbfRecord]"), std::string::npos);
  ExpectError(212, [&] { (void)table.ReadRecord(0); });
  EXPECT_EQ(table.RecNo(), 1u);
}

TEST_F(TableFileTest, ShortRecordIsUnexpectedEnd) {
  // In memory: on the disk the mapping would show zeros within the last page.
  platform::MemoryFileSystem files;
  files.PutFolder("/db");
  EngineContext engine(errors_, nullptr, &files);
  ASSERT_TRUE(TableFile::Create(engine, "/db/p", {{"name", 'C', 20, 0}, {"price", 'N', 8, 2}}));
  std::optional<TableFile> opened = TableFile::Open(engine, "/db/p", {true});
  for (const char* name : {"A", "B"}) {
    opened->BlankBuffer();
    opened->MutableBuffer()[1] = name[0];
    ASSERT_TRUE(opened->AppendRecord());
  }
  TableFile& table = *opened;
  // Another program cuts the file while this one has it open.
  std::unique_ptr<platform::File> cutter;
  ASSERT_EQ(files.Open("/db/p.dbf", platform::File::Mode::ReadWrite, &cutter), 0);
  ASSERT_EQ(cutter->Truncate(97 + 29 + 10), 0);
  ASSERT_TRUE(table.ReadRecord(1));
  const std::string before = table.Buffer();
  ExpectError(213, [&] { (void)table.ReadRecord(2); });
  ExpectError(213, [&] { (void)table.ReadRecord(2, ReadMode::Sequential); });
  EXPECT_EQ(table.RecNo(), 1u);
  EXPECT_EQ(table.Buffer(), before);
}

// The records the file holds whole decide: a last record cut short is no part of the table,
// and a count the file cannot hold is damage (not a lack of disk space found later).
TEST_F(TableFileTest, ACountBeyondTheFileIsToleratedByOneRecordAndDamageBeyond) {
  const struct {
    size_t size;     // bytes kept of the three-record table
    uint32_t count;  // count written into the header
    int records;     // records read; -1: refused as damaged
  } kCases[] = {
      {97 + 3 * 29 + 1, 3, 3},   // whole
      {97 + 3 * 29, 3, 3},       // end mark missing
      {97 + 2 * 29 + 10, 3, 2},  // last record cut short
      {97 + 2 * 29, 3, 2},       // last record missing
      {97 + 1 * 29 + 5, 3, -1},  // two records missing
      {97 + 3 * 29 + 1, 0xFFFFFFFF, -1},
      {97 + 3 * 29 + 1 + 29, 3, 3},  // bytes past the records counted are no part of it
  };
  for (const auto& c : kCases) {
    MakePriceTable("p", {{"A", 1}, {"B", 2}, {"C", 3}});
    std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
    bytes.resize(c.size, ' ');
    bytes[4] = static_cast<uint8_t>(c.count);
    bytes[5] = static_cast<uint8_t>(c.count >> 8);
    bytes[6] = static_cast<uint8_t>(c.count >> 16);
    bytes[7] = static_cast<uint8_t>(c.count >> 24);
    WriteBytes(File("p.dbf"), bytes);
    if (c.records < 0) {
      const std::string message = ExpectError(210, [&] { (void)OpenTable("p"); });
      EXPECT_NE(message.find(Oem("ist beschädigt")), std::string::npos) << message;
      continue;
    }
    TableFile table = OpenTable("p");
    EXPECT_EQ(table.RecordCount(), static_cast<uint32_t>(c.records)) << c.size;
    ASSERT_TRUE(table.ReadRecord(table.RecordCount()));
  }
}

TEST_F(TableFileTest, DeletionFlagWritesOnlyTheFirstByte) {
  MakePriceTable("p", {{"A", 1}, {"B", 2}});
  TableFile table = OpenTable("p", {true});
  ASSERT_TRUE(table.ReadRecord(2));
  table.MutableBuffer()[1] = 'Z';  // must not reach the file
  ASSERT_TRUE(table.WriteDeletionFlag(2, true));
  ASSERT_TRUE(table.Close());
  const std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  EXPECT_EQ(bytes[97 + 29], '*');
  EXPECT_EQ(bytes[97 + 29 + 1], 'B');
}

TEST_F(TableFileTest, HeaderUpdateKeepsBytes16To27) {
  MakePriceTable("p", {{"A", 1}});
  std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  for (size_t i = 12; i < 32; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
  bytes[1] = 80;  // an old date
  WriteBytes(File("p.dbf"), bytes);
  TableFile table = OpenTable("p", {true});
  ASSERT_TRUE(table.ReadRecord(1));
  ASSERT_TRUE(table.WriteRecord(1));
  ASSERT_TRUE(table.Close());
  const std::vector<uint8_t> after = ReadBytes(File("p.dbf"));
  for (size_t i = 16; i < 28; ++i) EXPECT_EQ(after[i], 0xA0 + i) << i;
  EXPECT_GT(after[1], 120);  // today
}

TEST_F(TableFileTest, PackKeepsLiveRecordsInOrder) {
  MakePriceTable("p", {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}, {"E", 5}});
  TableFile table = OpenTable("p");
  for (uint32_t n : {1u, 3u}) {
    ASSERT_TRUE(table.RLock(n));
    ASSERT_TRUE(table.ReadRecord(n));
    ASSERT_TRUE(table.WriteDeletionFlag(n, true));
    ASSERT_TRUE(table.Unlock());
  }
  ASSERT_TRUE(table.Pack());
  EXPECT_EQ(table.RecNo(), 1u);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"B", "D", "E"}));
  EXPECT_FALSE(table.Exclusive());  // back to shared
  ASSERT_TRUE(table.Close());
  const std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  EXPECT_EQ(bytes.size(), 97u + 3 * 29 + 1);
  EXPECT_EQ(GetLe32(&bytes[4]), 3u);
  EXPECT_EQ(bytes.back(), 0x1A);
}

TEST_F(TableFileTest, PackingOnlyDeletedRecordsLeavesHeaderAndMarker) {
  MakePriceTable("p", {{"A", 1}, {"B", 2}});
  TableFile table = OpenTable("p", {true});
  for (uint32_t n : {1u, 2u}) ASSERT_TRUE(table.WriteDeletionFlag(n, true));
  ASSERT_TRUE(table.Pack());
  EXPECT_EQ(table.RecNo(), 0u);
  EXPECT_EQ(table.RecordCount(), 0u);
  ASSERT_TRUE(table.Close());
  EXPECT_EQ(ReadBytes(File("p.dbf")).size(), 98u);
}

TEST_F(TableFileTest, PackOfASharedTableNeedsTheOthersGone) {
  MakePriceTable("p", {{"A", 1}});
  TableFile first = OpenTable("p");
  TableFile second = OpenTable("p");
  ExpectError(225, [&] { (void)first.Pack(); });
  ASSERT_TRUE(second.Close());
  EXPECT_TRUE(first.Pack());
}

TEST_F(TableFileTest, RecordCountRepairFollowsTheFileSize) {
  MakePriceTable("p", {{"A", 1}, {"B", 2}, {"C", 3}});
  std::vector<uint8_t> bytes = ReadBytes(File("p.dbf"));
  PutLe32(&bytes[4], 1);
  WriteBytes(File("p.dbf"), bytes);
  EXPECT_EQ(OpenTable("p").RecordCount(), 1u);
  engine_.settings.fixRecordCount = true;
  EXPECT_EQ(OpenTable("p").RecordCount(), 3u);
}

TEST_F(TableFileTest, NamesAreFoundIgnoringCaseWithTheDefaultExtension) {
  MakePriceTable("p", {{"A", 1}});
  std::filesystem::rename(File("p.dbf"), File("STOCK.DBF"));
  TableFile table = OpenTable("stock");
  EXPECT_EQ(table.FileName(), File("STOCK.DBF"));
  EXPECT_EQ(table.FieldNo("  price"), 2);
  EXPECT_EQ(table.FieldNo("Name"), 1);
  EXPECT_EQ(table.FieldNo("other"), 0);
}

TEST_F(TableFileTest, ExclusiveAndSharedOpensExcludeEachOther) {
  MakePriceTable("p", {{"A", 1}});
  {
    TableFile shared = OpenTable("p");
    ExpectError(32, [&] { (void)TableFile::Open(engine_, File("p"), {true}); });
    TableFile another = OpenTable("p");  // shared opens coexist
  }
  TableFile exclusive = OpenTable("p", {true});
  ExpectError(32, [&] { (void)TableFile::Open(engine_, File("p")); });
}

TEST_F(TableFileTest, MissingFileReportsTheSystemCode) {
  const std::string message = ExpectError(2, [&] { (void)TableFile::Open(engine_, File("none")); });
  EXPECT_NE(message.find(Oem("Fehler beim Öffnen von ")), std::string::npos);
  EXPECT_NE(message.find("none.dbf [USE/OpenDbf]"), std::string::npos);
}

}  // namespace
}  // namespace vrk1::dbf
