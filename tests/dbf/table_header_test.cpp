// Headers damaged byte by byte, and tables of the layouts built by hand from the format.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "dbf/byte_order.h"
#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class TableHeaderTest : public testing::EngineTest {
 protected:
  std::vector<uint8_t> ValidTable() {
    EXPECT_TRUE(
        TableFile::Create(engine_, File("v"), {{"NAME", 'C', 20, 0}, {"PRICE", 'N', 8, 2}}));
    return ReadBytes(File("v.dbf"));
  }
  std::string OpenDamaged(const std::vector<uint8_t>& bytes, int code) {
    WriteBytes(File("d.dbf"), bytes);
    return ExpectError(code, [&] { (void)TableFile::Open(engine_, File("d")); });
  }
};

TEST_F(TableHeaderTest, DamagedHeadersAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
    int code;
    std::string reason;
  };
  const Case cases[] = {
      {"short prolog", [](auto& b) { b.resize(31); }, 210,
       "(Prolog ist kleiner als 32 Bytes) [USE/OpenDBF]"},
      {"version 0x30", [](auto& b) { b[0] = 0x30; }, 210, Oem("(Versions-Byte ungültig)")},
      {"no descriptors", [](auto& b) { PutLe16(&b[8], 40); }, 210, "(Zu viele Datenfelder)"},
      {"too many", [](auto& b) { PutLe16(&b[8], 32 + 256 * 32 + 1); }, 210,
       "(Zu viele Datenfelder)"},
      {"descriptors cut off", [](auto& b) { b.resize(50); }, 100, "Fehler beim Lesen von"},
      {"first descriptor ends", [](auto& b) { b[32] = 0x0D; }, 222, "[Use/OpenDbf]"},
      {"bad type", [](auto& b) { b[64 + 11] = 'X'; }, 211, Oem("Field: PRICE [X] in ")},
      {"record shorter than fields", [](auto& b) { PutLe16(&b[10], 20); }, 210,
       Oem("Datensatzlänge")},
      {"old layout too short", [](auto& b) { b[0] = 0x02; }, 210,
       "(Datenbank-Header ist kleiner als 521 Bytes)"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = ValidTable();
    c.damage(bytes);
    const std::string message = OpenDamaged(bytes, c.code);
    EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
  }
}

TEST_F(TableHeaderTest, TerminatorInTheDescriptorsEndsTheFieldList) {
  std::vector<uint8_t> bytes = ValidTable();
  bytes[64] = 0x0D;
  WriteBytes(File("d.dbf"), bytes);
  TableFile table = OpenTable("d");
  ASSERT_EQ(table.Fields().size(), 1u);
  EXPECT_EQ(table.Fields()[0].name, "NAME");
}

TEST_F(TableHeaderTest, BlobTypesAndLowerCaseBlobLettersReadAsMemo) {
  engine_.settings.tableVersion = 0x8B;
  ASSERT_TRUE(TableFile::Create(engine_, File("b"), {{"A", 'B', 10, 0}, {"G", 'G', 10, 0}}));
  std::vector<uint8_t> bytes = ReadBytes(File("b.dbf"));
  bytes[64 + 11] = 'p';
  WriteBytes(File("b.dbf"), bytes);
  TableFile table = OpenTable("b");
  EXPECT_EQ(table.Fields()[0].type, 'M');
  EXPECT_EQ(table.Fields()[1].type, 'M');
}

// Version 0x02: 8-byte prolog, 16-byte descriptors, 521-byte header, 16-bit count.
std::vector<uint8_t> OldLayoutTable() {
  std::vector<uint8_t> b(521, 0);
  b[0] = 0x02;
  PutLe16(&b[1], 2);
  b[3] = 6;   // month
  b[4] = 15;  // day
  b[5] = 89;  // 1989
  PutLe16(&b[6], 1 + 6 + 5);
  const auto descriptor = [&](size_t i, const char* name, char type, int length, int decimals) {
    uint8_t* d = &b[8 + 16 * i];
    std::memcpy(d, name, std::strlen(name));
    d[11] = static_cast<uint8_t>(type);
    d[12] = static_cast<uint8_t>(length);
    d[15] = static_cast<uint8_t>(decimals);
  };
  descriptor(0, "CODE", 'C', 6, 0);
  descriptor(1, "QTY", 'N', 5, 1);
  b[8 + 16 * 2] = 0x0D;
  for (const char* record : {" ABC    12.5", "*XYZ    -1.0"}) {
    b.insert(b.end(), record, record + 12);
  }
  b.push_back(0x1A);
  return b;
}

TEST_F(TableHeaderTest, OldLayoutIsReadAndUpdatedInItsOwnFormat) {
  WriteBytes(File("old.dbf"), OldLayoutTable());
  {
    TableFile table = OpenTable("old", {true});
    EXPECT_EQ(table.HeaderLayout(), Layout::Old);
    EXPECT_EQ(table.LastUpdate(), "19890615");
    EXPECT_EQ(table.RecordCount(), 2u);
    EXPECT_EQ(table.HeaderLength(), 521u);
    ASSERT_EQ(table.Fields().size(), 2u);
    EXPECT_EQ(table.Fields()[1].decimals, 1);
    ASSERT_TRUE(table.ReadRecord(2));
    RecordValues values;
    table.Unpack(values);
    EXPECT_TRUE(values.deleted);
    EXPECT_DOUBLE_EQ(values.fields[1].real, -1.0);
    values.deleted = false;
    values.fields[0].text = "NEW";
    table.Pack(values);
    ASSERT_TRUE(table.AppendRecord());
    ASSERT_TRUE(table.Close());
  }
  const std::vector<uint8_t> bytes = ReadBytes(File("old.dbf"));
  EXPECT_EQ(GetLe16(&bytes[1]), 3u);
  EXPECT_GT(bytes[5], 120);  // year of today - 1900 in byte 5
  EXPECT_EQ(bytes[8], 'C');  // descriptors untouched by the header update
  EXPECT_EQ(bytes.size(), 521u + 3 * 12 + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(std::string(bytes.begin() + 521 + 24, bytes.begin() + 521 + 36), " NEW    -1.0");
}

TEST_F(TableHeaderTest, OldLayoutRefusesTheRecordItsCountCannotHold) {
  std::vector<uint8_t> bytes = OldLayoutTable();
  bytes.pop_back();  // the end-of-file byte
  const std::string record = " R         1";
  for (int n = 3; n <= 0xFFFF; ++n) bytes.insert(bytes.end(), record.begin(), record.end());
  bytes.push_back(0x1A);
  PutLe16(&bytes[1], 0xFFFF);
  WriteBytes(File("full.dbf"), bytes);
  TableFile table = OpenTable("full", {true});
  EXPECT_EQ(table.RecordCount(), 0xFFFFu);
  const std::string text = ExpectError(code::kOutOfRange, [&] { (void)table.AppendRecord(); });
  EXPECT_NE(text.find("[Replace/Append/PutDbfRecord]"), std::string::npos);
  EXPECT_EQ(ReadBytes(File("full.dbf")).size(), bytes.size());
}

// Version 0x8C built by hand: 68-byte prolog with the language driver, 48-byte
// descriptors; nobody else in Debian reads it.
TEST_F(TableHeaderTest, ExtendedLayoutFixtureReads) {
  std::vector<uint8_t> b(68 + 48 + 1, 0);
  b[0] = 0x04;
  b[1] = 120;
  b[2] = 1;
  b[3] = 2;
  PutLe32(&b[4], 1);
  PutLe16(&b[8], 48 + 69);
  PutLe16(&b[10], 1 + 4);
  std::memcpy(&b[32], "DBWINWE0", 8);
  std::memcpy(&b[68], "WORD", 4);
  b[68 + 32] = 'C';
  b[68 + 33] = 4;
  b[68 + 48] = 0x0D;
  for (char c : std::string_view(" abcd")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0x1A);
  WriteBytes(File("x.dbf"), b);
  TableFile table = OpenTable("x");
  EXPECT_EQ(table.HeaderLayout(), Layout::Extended);
  EXPECT_EQ(table.LastUpdate(), "20200102");
  ASSERT_EQ(table.Fields().size(), 1u);
  EXPECT_EQ(table.Fields()[0].length, 4);
  ASSERT_TRUE(table.ReadRecord(1));
  EXPECT_EQ(table.FieldText(0), "abcd");
}

}  // namespace
}  // namespace vrk1::dbf
