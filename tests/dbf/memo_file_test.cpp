#include "dbf/memo_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/blob_stream.h"
#include "dbf/byte_order.h"
#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

using testing::ReadBytes;

class MemoFileTest : public testing::EngineTest {
 protected:
  MemoFile CreateMemo(MemoKind kind, const std::string& name, int blockSize = 512) {
    EXPECT_TRUE(
        MemoFile::Create(errors_, engine_.files, File(name), kind, blockSize, "base", "test"));
    std::optional<MemoFile> memo =
        MemoFile::Open(errors_, engine_.files, File(name), kind, 512, false);
    if (!memo) throw std::runtime_error("open failed");
    return std::move(*memo);
  }
};

TEST_F(MemoFileTest, EveryLayoutReadsBackWhatItAppended) {
  const std::string longText(600, 'x');
  for (MemoKind kind : {MemoKind::Dbt3, MemoKind::Dbt4, MemoKind::Fpt}) {
    MemoFile memo = CreateMemo(kind, "m" + std::to_string(static_cast<int>(kind)));
    const std::optional<int64_t> first = memo.Append(Oem("Grüße"));
    const std::optional<int64_t> second = memo.Append(longText);
    const std::optional<int64_t> third = memo.Append("");
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(*second, 2);
    EXPECT_EQ(*third, 4) << "600 bytes take two blocks";
    EXPECT_EQ(memo.Read(*first, 1), Oem("Grüße"));
    EXPECT_EQ(memo.Read(*second, 2), longText);
    EXPECT_EQ(memo.Read(*third, 3), "");
    EXPECT_EQ(memo.Read(0, 4), "");
  }
}

TEST_F(MemoFileTest, FirstOldLayoutEntryOverwritesTheEndMarker) {
  MemoFile memo = CreateMemo(MemoKind::Dbt3, "old.dbt");
  ASSERT_EQ(memo.Append("abc"), 1);
  const std::vector<uint8_t> bytes = ReadBytes(File("old.dbt"));
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(std::string(bytes.begin() + 512, bytes.begin() + 517), "abc\x1A\x1A");
  EXPECT_EQ(GetLe32(&bytes[0]), 2u);
}

TEST_F(MemoFileTest, EntryHeadersFollowTheirLayout) {
  MemoFile dbt = CreateMemo(MemoKind::Dbt4, "n.dbt", 64);
  ASSERT_EQ(dbt.Append("hello"), 1);
  std::vector<uint8_t> bytes = ReadBytes(File("n.dbt"));
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 64, bytes.begin() + 68),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00}));
  EXPECT_EQ(GetLe32(&bytes[68]), 13u);
  EXPECT_EQ(GetLe32(&bytes[0]), 2u);
  MemoFile fpt = CreateMemo(MemoKind::Fpt, "f.fpt", 64);
  ASSERT_EQ(fpt.Append("hello"), 8);  // the 512-byte header fills blocks 0..7
  bytes = ReadBytes(File("f.fpt"));
  EXPECT_EQ(GetBe32(&bytes[512]), 1u);
  EXPECT_EQ(GetBe32(&bytes[516]), 5u);
  EXPECT_EQ(GetBe32(&bytes[0]), 9u);
  EXPECT_EQ(GetBe16(&bytes[6]), 64u);
}

TEST_F(MemoFileTest, AddressesOutsideTheFileAreReported) {
  MemoFile memo = CreateMemo(MemoKind::Dbt4, "a.dbt");
  ASSERT_EQ(memo.Append("x"), 1);
  const std::string message = ExpectError(1003, [&] { (void)memo.Read(9, 17); });
  EXPECT_NE(message.find("Record # 17 [GetMemo]"), std::string::npos);
  ExpectError(1003, [&] { (void)memo.Read(-1, 17); });
}

TEST_F(MemoFileTest, OverlongStoredLengthIsReported) {
  MemoFile memo = CreateMemo(MemoKind::Fpt, "l.fpt");
  ASSERT_EQ(memo.Append("abc"), 1);
  std::vector<uint8_t> bytes = ReadBytes(File("l.fpt"));
  PutBe32(&bytes[516], 100000);
  testing::WriteBytes(File("l.fpt"), bytes);
  ExpectError(1003, [&] { (void)memo.Read(1, 1); });
}

TEST_F(MemoFileTest, MissingMemoFileIsReportedOnOpen) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}}));
  std::filesystem::remove(File("t.dbt"));
  const std::string message = ExpectError(2, [&] { (void)TableFile::Open(engine_, File("t")); });
  EXPECT_NE(message.find("Memo-Datei nicht gefunden: "), std::string::npos);
}

// A memo file shorter than its own header (an empty 8-byte file) is there: it is reported
// as damaged, never as missing.
TEST_F(MemoFileTest, AMemoFileShorterThanItsHeaderIsReportedAsDamaged) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}}));
  testing::WriteBytes(File("t.dbt"), std::vector<uint8_t>(8, 0));
  const std::string message = ExpectError(213, [&] { (void)TableFile::Open(engine_, File("t")); });
  EXPECT_NE(message.find(Oem("Memo-Datei beschädigt (8 statt 24 Bytes Kopf)")), std::string::npos)
      << message;
  EXPECT_EQ(message.find("nicht gefunden"), std::string::npos) << message;
}

TEST_F(MemoFileTest, TableWithoutMemoRefusesMemoOperations) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}}));
  TableFile table = OpenTable("t");
  const std::string message = ExpectError(1019, [&] { (void)table.ReadMemo(1); });
  EXPECT_NE(message.find(" No Memo Field [GetMemo]"), std::string::npos);
}

TEST_F(MemoFileTest, BlobStreamReadsWritesAndCommits) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}}));
  TableFile table = OpenTable("t", {true});
  table.BlankBuffer();
  std::optional<TRdBlobStream> stream = TRdBlobStream::Open(table, 1);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Size(), 0);
  stream->Write("Hello world", 11);
  EXPECT_EQ(stream->Seek(-5, TRdBlobStream::Origin::End), 6);
  stream->Write(Utf8ToCp1252("Wält").data(), 4);
  EXPECT_EQ(stream->Seek(0, TRdBlobStream::Origin::Begin), 0);
  char head[5];
  EXPECT_EQ(stream->Read(head, 5), 5u);
  EXPECT_EQ(std::string(head, 5), "Hello");
  EXPECT_EQ(stream->Seek(100, TRdBlobStream::Origin::Current), 11);
  ASSERT_TRUE(stream->Commit());
  ASSERT_TRUE(table.AppendRecord());
  ASSERT_TRUE(table.ReadRecord(1));
  std::optional<TRdBlobStream> again = TRdBlobStream::Open(table, 1);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Text(), Utf8ToCp1252("Hello Wältd"));
  ASSERT_TRUE(table.Close());
  // The memo file holds the text in the OEM set.
  const std::vector<uint8_t> bytes = ReadBytes(File("t.dbt"));
  EXPECT_EQ(bytes[512 + 8 + 7], 0x84);  // ä in code page 850
  ExpectError(1019, [&] { (void)TRdBlobStream::Open(table, 0); });
}

TEST_F(MemoFileTest, CopyMemoMovesEntriesBetweenLayouts) {
  engine_.settings.tableVersion = 0x83;
  ASSERT_TRUE(TableFile::Create(engine_, File("from"), {{"M", 'M', 10, 0}}));
  engine_.settings.tableVersion = 0xF5;
  ASSERT_TRUE(TableFile::Create(engine_, File("to"), {{"M", 'M', 10, 0}}));
  ASSERT_TRUE(TableFile::Create(engine_, File("plain"), {{"A", 'C', 1, 0}}));
  TableFile from = OpenTable("from", {true});
  TableFile to = OpenTable("to", {true});
  TableFile plain = OpenTable("plain", {true});
  const std::optional<int64_t> block = from.AppendMemo(Utf8ToCp1252("Übertrag"));
  ASSERT_TRUE(block);
  const std::optional<int64_t> copied = from.CopyMemo(*block, to);
  ASSERT_TRUE(copied);
  EXPECT_EQ(to.ReadMemo(*copied), Utf8ToCp1252("Übertrag"));
  EXPECT_EQ(from.CopyMemo(0, to), 0);
  const std::string message = ExpectError(1019, [&] { (void)from.CopyMemo(*block, plain); });
  EXPECT_NE(message.find(" No Memo Field [AppendFrom/CopyTo]"), std::string::npos);
}

TEST_F(MemoFileTest, PackKeepsTheMemosOfLiveRecords) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}}));
  TableFile table = OpenTable("t", {true});
  for (const char* text : {"one", "two", "three"}) {
    table.BlankBuffer();
    FieldValue name;
    name.text = text;
    table.PackField(name, 0);
    FieldValue memo;
    memo.integer = *table.AppendMemo(std::string(text) + " memo");
    table.PackField(memo, 1);
    ASSERT_TRUE(table.AppendRecord());
  }
  ASSERT_TRUE(table.WriteDeletionFlag(1, true));
  ASSERT_TRUE(table.Pack());
  ASSERT_EQ(table.RecordCount(), 2u);
  FieldValue memo;
  for (uint32_t n : {1u, 2u}) {
    ASSERT_TRUE(table.ReadRecord(n));
    table.UnpackField(1, memo);
    EXPECT_EQ(memo.integer, n);  // renumbered from the start
    EXPECT_EQ(table.ReadMemo(memo.integer), n == 1 ? "two memo" : "three memo");
  }
  EXPECT_EQ(ReadBytes(File("t.dbt")).size(), 3u * 512);
  EXPECT_FALSE(std::filesystem::exists(File("t.dbt.pack")));
}

}  // namespace
}  // namespace vrk1::dbf
