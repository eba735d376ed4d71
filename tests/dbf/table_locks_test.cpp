#include <gtest/gtest.h>

#include "dbf/table_file.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

class TableLocksTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableFile::Create(engine_, File("t"), {{"A", 'C', 4, 0}}));
    TableFile table = OpenTable("t", {true});
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(table.AppendRecord());
  }
};

TEST_F(TableLocksTest, OneKindOfLockAtATime) {
  TableFile table = OpenTable("t");
  EXPECT_TRUE(table.RLock(2));
  EXPECT_FALSE(table.FLock());
  EXPECT_FALSE(table.ALock());
  EXPECT_TRUE(table.RLock(2));
  EXPECT_TRUE(table.Unlock());
  EXPECT_TRUE(table.ALock());
  EXPECT_TRUE(table.ALock());
  EXPECT_FALSE(table.RLock(1));
  EXPECT_TRUE(table.Unlock());
  EXPECT_EQ(table.Locks(), LockState::None);
}

TEST_F(TableLocksTest, UnlockRecFormsReleaseFromTheList) {
  TableFile table = OpenTable("t");
  for (uint32_t n : {1u, 2u, 3u, 4u}) ASSERT_TRUE(table.RLock(n));
  EXPECT_EQ(table.LockedRecords(), (std::deque<uint32_t>{4, 3, 2, 1}));
  EXPECT_TRUE(table.UnlockRec(-1));  // the oldest
  EXPECT_EQ(table.LockedRecords(), (std::deque<uint32_t>{4, 3, 2}));
  EXPECT_TRUE(table.UnlockRec(-2));  // the newest
  EXPECT_EQ(table.LockedRecords(), (std::deque<uint32_t>{3, 2}));
  EXPECT_TRUE(table.UnlockRec(3));
  EXPECT_FALSE(table.UnlockRec(3));
  EXPECT_EQ(errors_.LastError(), 220);
  EXPECT_EQ(errors_.FetchErrorDetail(), "Record not locked. [UnlockRec(3)]");
  EXPECT_FALSE(table.UnlockRec(-4));
  EXPECT_EQ(errors_.FetchErrorDetail(), "[UnlockRec(-4)]");
  EXPECT_TRUE(table.UnlockRec(-3));
  EXPECT_TRUE(table.LockedRecords().empty());
  EXPECT_EQ(table.Locks(), LockState::None);
}

TEST_F(TableLocksTest, LimitOfRecordLocksIsAnError) {
  engine_.settings.maxRecordLocks = 2;
  TableFile table = OpenTable("t");
  ASSERT_TRUE(table.RLock(1));
  ASSERT_TRUE(table.RLock(2));
  const std::string message = ExpectError(212, [&] { (void)table.RLock(3); });
  EXPECT_NE(message.find(Oem("Anzahl der gesperrten Datensätze zu groß [RLock]")),
            std::string::npos);
}

TEST_F(TableLocksTest, LocksConflictBetweenOpenTables) {
  TableFile first = OpenTable("t");
  TableFile second = OpenTable("t");
  ASSERT_TRUE(first.RLock(2));
  EXPECT_FALSE(second.RLock(2));
  EXPECT_TRUE(second.RLock(3));
  EXPECT_FALSE(second.UnlockRec(2));
  ASSERT_TRUE(second.Unlock());
  EXPECT_FALSE(second.FLock());  // the file lock covers first's record
  EXPECT_TRUE(second.ALock());   // the append lock does not
  EXPECT_FALSE(first.Unlock() && first.FLock());
  ASSERT_TRUE(second.Unlock());
  EXPECT_TRUE(first.FLock());
  EXPECT_FALSE(second.ALock());
}

TEST_F(TableLocksTest, RetryCallbackRestartsTheAttempts) {
  TableFile first = OpenTable("t");
  TableFile second = OpenTable("t");
  ASSERT_TRUE(first.ALock());
  int asked = 0;
  engine_.settings.lockAttempts = 3;
  engine_.settings.lockRetry = [&](const std::string& name) {
    EXPECT_EQ(name, File("t.dbf"));
    if (++asked == 2) (void)first.Unlock();
    return asked < 3;
  };
  EXPECT_TRUE(second.ALock());
  EXPECT_EQ(asked, 2);
}

TEST_F(TableLocksTest, SharedAppendNeedsTheAppendOrFileLock) {
  TableFile table = OpenTable("t");
  const std::string message = ExpectError(5, [&] { (void)table.AppendRecord(); });
  EXPECT_NE(message.find(Oem("Datei muß gesperrt sein zum Anhängen: ")), std::string::npos);
  ASSERT_TRUE(table.ALock());
  EXPECT_TRUE(table.AppendRecord());
  EXPECT_EQ(table.RecordCount(), 6u);
}

TEST_F(TableLocksTest, SharedAppendsTakeTheCountFromTheFile) {
  TableFile first = OpenTable("t");
  TableFile second = OpenTable("t");
  for (TableFile* table : {&first, &second, &first}) {
    ASSERT_TRUE(table->ALock());
    table->BlankBuffer();
    ASSERT_TRUE(table->AppendRecord());
    ASSERT_TRUE(table->Unlock());
  }
  EXPECT_EQ(first.RecNo(), 8u);
  EXPECT_EQ(second.RecNo(), 7u);
  // A rewrite by a table that never saw the other's appends keeps the file's count.
  ASSERT_TRUE(second.RLock(1));
  ASSERT_TRUE(second.ReadRecord(1));
  ASSERT_TRUE(second.WriteRecord(1));
  ASSERT_TRUE(second.Close());
  ASSERT_TRUE(first.Close());
  EXPECT_EQ(OpenTable("t").RecordCount(), 8u);
  const std::vector<uint8_t> bytes = testing::ReadBytes(File("t.dbf"));
  EXPECT_EQ(bytes.size(), 65u + 8 * 5 + 1);
  EXPECT_EQ(bytes.back(), 0x1A);
}

TEST_F(TableLocksTest, ExclusiveTablesLockWithoutTheSystem) {
  TableFile table = OpenTable("t", {true});
  EXPECT_FALSE(table.LocksActive());
  EXPECT_TRUE(table.RLock(1));
  EXPECT_TRUE(table.Unlock());
  EXPECT_TRUE(table.FLock());
}

}  // namespace
}  // namespace vrk1::dbf
