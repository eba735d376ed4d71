// Several programs on one shared index at once: two insert keys through their work areas
// (append lock, index semaphore) while two walk the whole order again and again through
// the lock-free read of their node caches. Every walk must see its keys in order and no
// key twice, and never fewer keys than the walk before; at the end every key is there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <set>

#include "dbf/ndx_file.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"
#include "dbf/work_area_index.h"
#include "dbf/work_areas.h"

namespace vrk1::dbf {
namespace {

constexpr int kSeedKeys = 100;
constexpr int kInserters = 2;
constexpr int kKeysPerInserter = 400;
// Walkers go on until they see every key, so they walk for as long as keys arrive.
constexpr size_t kAllKeys = kSeedKeys + kInserters * kKeysPerInserter;
constexpr int kMaxWalks = 100000;

// Keys spread over the whole order, so that inserts of both programs split the same
// leaves the walkers are reading.
std::string KeyText(int program, int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%06d%d", (n * 7919) % 1000000, program);
  return text;
}

struct Engine {
  Engine() : engine(errors) {
    errors.SetRaise(true);
    engine.settings.lockAttempts = 20000;  // the other programs hold locks for a moment
    engine.settings.lockRetryDelayMs = 1;
  }
  ErrorReporter errors;
  EngineContext engine;
};

void AppendKeys(WorkAreas& areas, int program, int count, bool locked) {
  WorkArea& area = areas.CurrentArea();
  for (int n = 0; n < count; ++n) {
    if (locked && !areas.ALock()) throw std::runtime_error("no append lock");
    if (!areas.ClearRecord()) throw std::runtime_error("clear");
    area.Layout().SetText(area.Block(), 1, KeyText(program, n));
    if (!areas.Append()) throw std::runtime_error("append");
    if (locked && !areas.Unlock()) throw std::runtime_error("unlock");
  }
}

int Insert(const std::string& table, const std::string& index, int program) {
  Engine e;
  WorkAreas areas(e.engine);
  if (!areas.Select(1) || !areas.Use(table) || !SetIndexTo(areas, index)) return 20;
  AppendKeys(areas, program, kKeysPerInserter, true);
  return areas.CloseArea() ? 0 : 21;
}

// The keys of one walk; exit codes name what went wrong.
int WalkOnce(NdxFile& ndx, size_t& lastCount) {
  std::set<std::string> seen;
  std::string previous;
  if (!ndx.First()) return 30;
  while (!ndx.Eof()) {
    const std::string& key = ndx.CurrentKey();
    if (key < previous) return 31;            // out of order
    if (!seen.insert(key).second) return 32;  // a key twice
    previous = key;
    if (!ndx.Next()) return 33;
  }
  if (seen.size() < lastCount || seen.size() < kSeedKeys) return 34;  // keys lost
  lastCount = seen.size();
  return 0;
}

int Walk(const std::string& table, const std::string& index) {
  Engine e;
  std::optional<TableFile> file = TableFile::Open(e.engine, table, {false, true});
  if (!file) return 40;
  const TableFieldSource fields(*file);
  std::optional<NdxFile> ndx = NdxFile::Open(e.engine, {*file, fields}, index);
  if (!ndx) return 41;
  size_t lastCount = 0;
  for (int walk = 0; walk < kMaxWalks && lastCount < kAllKeys; ++walk) {
    if (const int problem = WalkOnce(*ndx, lastCount)) return problem;
  }
  return lastCount == kAllKeys ? 0 : 35;
}

template <typename Work>
pid_t InChild(Work work) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int status = 99;
  try {
    status = work();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  _exit(status);
}

class IndexConcurrencyTest : public testing::EngineTest {};

TEST_F(IndexConcurrencyTest, InsertersAndWalkersOnOneSharedIndex) {
  const std::string table = File("shared.dbf");
  const std::string index = File("shared.ndx");
  ASSERT_TRUE(TableFile::Create(engine_, table, {{"KEY", 'C', 10, 0}}));
  {
    WorkAreas areas(engine_);
    ASSERT_TRUE(areas.Select(1) && areas.Use(table + " EXCLUSIVE"));
    AppendKeys(areas, 9, kSeedKeys, false);
    ASSERT_TRUE(IndexOn(areas, "KEY", index));
    ASSERT_TRUE(areas.CloseArea());
  }
  std::vector<pid_t> children;
  for (int program = 0; program < kInserters; ++program) {
    children.push_back(InChild([&, program] { return Insert(table, index, program); }));
  }
  for (int walker = 0; walker < 2; ++walker) {
    children.push_back(InChild([&] { return Walk(table, index); }));
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "child " << child;
  }
  std::optional<TableFile> file = TableFile::Open(engine_, table, {false, true});
  ASSERT_TRUE(file);
  const TableFieldSource fields(*file);
  std::optional<NdxFile> ndx = NdxFile::Open(engine_, {*file, fields}, index);
  ASSERT_TRUE(ndx);
  size_t count = 0;
  ASSERT_EQ(WalkOnce(*ndx, count), 0);
  EXPECT_EQ(count, kAllKeys);
  EXPECT_EQ(file->RecordCount(), count);
}

}  // namespace
}  // namespace vrk1::dbf
