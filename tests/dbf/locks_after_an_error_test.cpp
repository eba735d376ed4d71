// An engine error raised half-way through a write unwinds to the command, but the table
// and its index stay open in their work area. Every lock the write took on the way must
// be free again by then: otherwise every other program of the team waits for it until
// this one closes the table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "dbf/ndx_file.h"
#include "dbf/ndx_test_support.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {
namespace {

class LocksAfterAnErrorTest : public testing::EngineTest {};

// Whether another open of the file could take a write lock on the byte now.
bool FreeForOthers(const std::string& path, uint64_t byte) {
  std::unique_ptr<platform::File> other;
  if (platform::LocalFiles().Open(path, platform::File::Mode::ReadWrite, &other) != 0) {
    return false;
  }
  const bool free = other->TryLock(byte, 1, platform::File::LockKind::Write).Taken();
  if (free) (void)other->Unlock(byte, 1);
  return free;
}

TEST_F(LocksAfterAnErrorTest, AnAppendRefusedUnderTheHeaderLockLetsItGo) {
  ASSERT_TRUE(TableFile::Create(engine_, File("t.dbf"), {{"QUELLE", 'C', 254, 0}}));
  testing::FillToTheLimit(File("t.dbf"), 0);
  TableFile table = OpenTable("t.dbf");  // shared: appends take the header lock
  ASSERT_TRUE(table.ALock());
  ExpectError(code::kOutOfRange, [&] { (void)table.AppendRecord(); });
  EXPECT_TRUE(FreeForOthers(File("t.dbf"), lock_layout::kHeader));
}

TEST_F(LocksAfterAnErrorTest, AnIndexChangeThatRaisesLetsOtherProgramsWrite) {
  testing::MakePeopleTable(engine_, File("p.dbf"), 20);
  TableFile table = OpenTable("p.dbf");  // shared: the index goes through its semaphore
  const TableFieldSource fields(table);
  const IndexTable indexed{table, fields, TableLanguage::Oem};
  {
    TableFile owner = OpenTable("p.dbf");
    ASSERT_TRUE(owner.FLock());
    const TableFieldSource ownerFields(owner);
    ASSERT_TRUE(NdxFile::Build(engine_, {owner, ownerFields}, File("n.ndx"), "NAME"));
  }
  std::optional<NdxFile> index = NdxFile::Open(engine_, indexed, File("n.ndx"));
  ASSERT_TRUE(index);
  // A key the index never had: the index is older than the record, which raises.
  ExpectError(code::kStaleIndex, [&] { (void)index->Remove("ZZZZZZZZZZ", 1, "[SyncIndex]"); });

  ErrorReporter otherErrors;
  otherErrors.SetRaise(true);
  EngineContext other(otherErrors);
  std::optional<TableFile> otherTable = TableFile::Open(other, File("p.dbf"));
  ASSERT_TRUE(otherTable);
  const TableFieldSource otherFields(*otherTable);
  std::optional<NdxFile> otherIndex =
      NdxFile::Open(other, {*otherTable, otherFields, TableLanguage::Oem}, File("n.ndx"));
  ASSERT_TRUE(otherIndex);
  EXPECT_TRUE(otherIndex->Insert("AAAAAAAAAA", 1));
}

}  // namespace
}  // namespace vrk1::dbf
