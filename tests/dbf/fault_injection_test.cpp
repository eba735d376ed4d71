// Every operation of the engine that writes (create, append, delete, pack, index build,
// reindex)
// is run once for every call at which the file system could fail or stop, with each kind
// of fault: afterwards the disk holds the old state or the new one, never a mix, and a
// failure reaches the caller. The way leveldb and SQLite test their storage.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dbf/engine_errors.h"
#include "dbf/engine_settings.h"
#include "dbf/ndx_file.h"
#include "dbf/ndx_layout.h"
#include "dbf/table_field_source.h"
#include "dbf/table_file.h"
#include "support/every_fault.h"
#include "util/platform/fault_file_system.h"
#include "util/platform/memory_file_system.h"

namespace vrk1::dbf {
namespace {

using platform::FaultFileSystem;
using platform::MemoryFileSystem;
using Fault = FaultFileSystem::Fault;

constexpr char kTable[] = "/db/lager.dbf";
constexpr char kIndex[] = "/db/name.ndx";
const std::vector<FieldSpec> kFields = {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}};

// A table of three tools, the second deleted, with a memo text each.
void PutTable(MemoryFileSystem& disk) {
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &disk);
  ASSERT_TRUE(TableFile::Create(engine, kTable, kFields));
  std::optional<TableFile> table = TableFile::Open(engine, kTable, {true});
  ASSERT_TRUE(table);
  for (const char* name : {"Zange", "Bohrer", "Meissel"}) {
    table->BlankBuffer();
    FieldValue value;
    value.text = name;
    table->PackField(value, 0);
    value.integer = *table->AppendMemo(std::string("Notiz ") + name);
    table->PackField(value, 1);
    ASSERT_TRUE(table->AppendRecord());
  }
  ASSERT_TRUE(table->ReadRecord(2));
  ASSERT_TRUE(table->WriteDeletionFlag(2, true));
  ASSERT_TRUE(table->Close());
}

// The table as a reader finds it: count, records with deletion marks and memo texts; the
// index's bytes when there is one.
std::string DiskState(MemoryFileSystem& disk) {
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &disk);
  std::string state;
  try {
    std::optional<TableFile> table = TableFile::Open(engine, kTable, {false, true});
    state = std::to_string(table->RecordCount()) + " records:";
    for (uint32_t n = 1; n <= table->RecordCount(); ++n) {
      (void)table->ReadRecord(n);
      FieldValue value;
      table->UnpackField(1, value);
      state += " " + table->Buffer().substr(0, 9) + "/" + *table->ReadMemo(value.integer);
    }
  } catch (const ERodizError& error) {
    return state + " refused: " + error.what();
  }
  if (const auto index = disk.Content(kIndex)) {
    state += " index of " + std::to_string(index->size()) + " bytes, hash " +
             std::to_string(std::hash<std::string>{}(*index));
  }
  return state;
}

// Runs an operation as the programs do, with the engine's errors raised: false when one
// was.
bool RunRaising(const std::function<bool(EngineContext&)>& operation, EngineContext& engine) {
  engine.errors.SetRaise(true);
  try {
    return operation(engine);
  } catch (const ERodizError&) {
    return false;
  }
}

struct Operation {
  const char* name;
  std::function<bool(EngineContext&)> run;  // false: the engine reported a failure
  // What the disk holds besides the table before the operation runs.
  std::function<void(MemoryFileSystem&)> prepare = [](MemoryFileSystem&) {};
};

bool Append(EngineContext& engine) {
  std::optional<TableFile> table = TableFile::Open(engine, kTable);
  if (!table || !table->ALock() || !table->BeginAppends()) return false;
  for (const char* name : {"Feile", "Hammer"}) {
    table->BlankBuffer();
    FieldValue value;
    value.text = name;
    table->PackField(value, 0);
    if (!table->AppendPending()) return false;
  }
  return table->CommitAppends() && table->Close();
}

bool Delete(EngineContext& engine) {
  std::optional<TableFile> table = TableFile::Open(engine, kTable, {true});
  return table && table->ReadRecord(3) && table->WriteDeletionFlag(3, true) && table->Close();
}

bool Pack(EngineContext& engine) {
  std::optional<TableFile> table = TableFile::Open(engine, kTable, {true});
  return table && table->Pack() && table->Close();
}

bool BuildIndex(EngineContext& engine) {
  std::optional<TableFile> table = TableFile::Open(engine, kTable);
  if (!table || !table->FLock()) return false;
  const TableFieldSource fields(*table);
  return NdxFile::Build(engine, {*table, fields}, kIndex, "NAME") && table->Close();
}

// An index of the first two tools; the third was appended without it.
void PutStaleIndex(MemoryFileSystem& disk) {
  ErrorReporter errors;
  errors.SetRaise(true);
  EngineContext engine(errors, nullptr, &disk);
  std::optional<TableFile> table = TableFile::Open(engine, kTable, {true});
  ASSERT_TRUE(table);
  const TableFieldSource fields(*table);
  ASSERT_TRUE(NdxFile::Build(engine, {*table, fields}, kIndex, "NAME"));
  table->BlankBuffer();
  FieldValue value;
  value.text = "Feile";
  table->PackField(value, 0);
  ASSERT_TRUE(table->AppendRecord());
  ASSERT_TRUE(table->Close());
}

bool Reindex(EngineContext& engine) {
  std::optional<TableFile> table = TableFile::Open(engine, kTable);
  if (!table || !table->FLock()) return false;
  const TableFieldSource fields(*table);
  std::optional<NdxFile> index = NdxFile::Open(engine, {*table, fields}, kIndex);
  return index && index->Reindex({*table, fields}) && table->Close();
}

bool CreateOver(EngineContext& engine) {
  return TableFile::Create(engine, kTable, {{"NAME", 'C', 8, 0}, {"NOTE", 'M', 10, 0}});
}

const Operation kOperations[] = {
    {"append", Append},          {"delete", Delete},          {"pack", Pack},
    {"index build", BuildIndex}, {"create over", CreateOver}, {"reindex", Reindex, PutStaleIndex},
};

void PutDisk(MemoryFileSystem& disk, const Operation& operation) {
  disk.PutFolder("/db");
  PutTable(disk);
  operation.prepare(disk);
}

// What the operation leaves without a fault.
std::string StateAfter(const Operation& operation) {
  MemoryFileSystem disk;
  PutDisk(disk, operation);
  ErrorReporter errors;
  EngineContext engine(errors, nullptr, &disk);
  EXPECT_TRUE(RunRaising(operation.run, engine)) << operation.name;
  return DiskState(disk);
}

// Runs the operation with every fault at every call: afterwards the disk holds the old
// state or the new one (or one that alsoAllowed accepts), and a failure reaches the caller.
void ExpectOldOrNewStateAfterEveryFault(
    const Operation& operation, const std::function<bool(MemoryFileSystem&)>& alsoAllowed =
                                    [](MemoryFileSystem&) { return false; }) {
  const std::string wanted = StateAfter(operation);
  MemoryFileSystem disk;
  vrk1::testing::ForEveryFault(disk, [&](FaultFileSystem& files, Fault fault,
                                         const std::string& at) {
    disk = MemoryFileSystem();
    PutDisk(disk, operation);
    const std::string before = DiskState(disk);
    ErrorReporter errors;
    EngineContext engine(errors, nullptr, &files);
    const bool done = RunRaising(operation.run, engine);
    const std::string now = DiskState(disk);
    const std::string where = std::string(operation.name) + ", " + at;
    if (!files.Struck()) {
      EXPECT_TRUE(done) << where;
      EXPECT_EQ(now, wanted) << where;
      return;
    }
    EXPECT_TRUE(now == before || now == wanted || alsoAllowed(disk))
        << where << "\n  before: " << before << "\n  wanted: " << wanted << "\n  now:    " << now;
    if (fault == Fault::Crash) return;  // the program never learns of its end
    if (files.StruckFile().ends_with(".sem") && done) {
      // Tidying away the semaphore file of an index nobody uses any more (its last lock,
      // then its removal): when that fails the file stays, as it always did, and the work
      // is done.
      EXPECT_EQ(now, wanted) << where;
      return;
    }
    EXPECT_FALSE(done) << where << ": the failure must reach the caller";
    EXPECT_NE(errors.LastError(), 0) << where;
  });
}

TEST(FaultInjection, EveryWritingOperationLeavesTheOldStateOrTheNewOne) {
  for (const Operation& operation : kOperations) ExpectOldOrNewStateAfterEveryFault(operation);
}

// The program's own index is written over its old file, the header last: cut short at any
// step, the file is the old index, the new one, or one whose header lacks the record count
// an index of the table must have (so the program builds it again).
TEST(FaultInjection, APrivateIndexCutShortIsTheOldOneTheNewOneOrNone) {
  const Operation privateBuild{"private index build",
                               [](EngineContext& engine) {
                                 engine.settings.privateIndexes = true;
                                 return BuildIndex(engine);
                               },
                               PutStaleIndex};
  ExpectOldOrNewStateAfterEveryFault(privateBuild, [](MemoryFileSystem& disk) {
    const std::optional<std::string> index = disk.Content(kIndex);
    if (!index || index->size() < ndx::kBlockSize) return false;
    const std::optional<NdxHeader> header =
        ParseNdxHeader(reinterpret_cast<const uint8_t*>(index->data()));
    return !header || !header->recordCountValid;
  });
}

TEST(FaultInjection, AFailedAppendLeavesTheHeaderAndItsDateUntouched) {
  for (const Fault fault : {Fault::ShortWrite, Fault::NoSpace, Fault::IoError}) {
    for (int at = 1;; ++at) {
      ASSERT_LT(at, 50);
      MemoryFileSystem disk;
      disk.PutFolder("/db");
      PutTable(disk);
      std::string bytes = *disk.Content(kTable);
      bytes[1] = 99;  // last changed in 1999
      disk.PutFile(kTable, bytes);
      FaultFileSystem files(disk, at, fault);
      ErrorReporter errors;
      EngineContext engine(errors, nullptr, &files);
      const bool done = RunRaising(Append, engine);
      if (!files.Struck()) break;
      EXPECT_FALSE(done);
      // Only a fault after the header was written (the final flush) leaves the new table.
      if (DiskState(disk).starts_with("5 records:")) continue;
      EXPECT_EQ(disk.Content(kTable), bytes) << "fault at call " << at;
    }
  }
}

TEST(FaultInjection, BytesPastTheCountAreWrittenOverByTheNextAppend) {
  MemoryFileSystem disk;
  disk.PutFolder("/db");
  PutTable(disk);
  const std::string whole = *disk.Content(kTable);
  disk.PutFile(kTable, whole.substr(0, whole.size() - 1) + std::string(25, 'x'));  // a kill
  ErrorReporter errors;
  EngineContext engine(errors, nullptr, &disk);
  EXPECT_EQ(DiskState(disk).substr(0, 10), "3 records:");
  ASSERT_TRUE(RunRaising(Append, engine));
  const std::string now = *disk.Content(kTable);
  EXPECT_EQ(now.size(), whole.size() + 2 * 19);
  EXPECT_EQ(now.back(), '\x1a');
  EXPECT_EQ(DiskState(disk).substr(0, 10), "5 records:");
}

TEST(FaultInjection, CreatingANewTableLeavesNoTableOrAWholeOne) {
  for (int at = 1;; ++at) {
    ASSERT_LT(at, 50);
    MemoryFileSystem disk;
    disk.PutFolder("/db");
    FaultFileSystem files(disk, at, Fault::Crash);
    ErrorReporter errors;
    EngineContext engine(errors, nullptr, &files);
    (void)RunRaising([](EngineContext& e) { return TableFile::Create(e, kTable, kFields); },
                     engine);
    const std::string now = DiskState(disk);
    if (!files.Struck()) {
      EXPECT_EQ(now, "0 records:");
      break;
    }
    EXPECT_TRUE(now.starts_with(" refused: Fehler Nr. 2 ") || now == "0 records:")
        << at << ": " << now;
  }
}

}  // namespace
}  // namespace vrk1::dbf
