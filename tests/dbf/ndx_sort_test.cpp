// The external merge sort of index builds: entries come out ordered by key and then by
// record number, whether the runs stay in memory or go to the temporary file.
#include "dbf/ndx_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dbf/ndx_key.h"
#include "util/platform/memory_file_system.h"

namespace vrk1::dbf {
namespace {

using Entry = std::pair<std::string, uint32_t>;

std::string StoredNumber(double value) {
  std::string key(8, '\0');
  std::memcpy(key.data(), &value, 8);  // the engine stores little-endian doubles
  return key;
}

bool KeyLess(const std::string& a, const std::string& b, bool numeric) {
  return CompareKeys(reinterpret_cast<const uint8_t*>(a.data()),
                     reinterpret_cast<const uint8_t*>(b.data()), a.size(), numeric) < 0;
}

// What the sorter must give: by key, then record number; with unique the first of each
// key value only.
std::vector<Entry> Expected(std::vector<Entry> entries, bool numeric, bool unique) {
  std::sort(entries.begin(), entries.end(), [numeric](const Entry& a, const Entry& b) {
    if (KeyLess(a.first, b.first, numeric)) return true;
    if (KeyLess(b.first, a.first, numeric)) return false;
    return a.second < b.second;
  });
  if (unique) {
    const auto same = [](const Entry& a, const Entry& b) { return a.first == b.first; };
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
  }
  return entries;
}

std::vector<Entry> Sorted(KeySorter& sorter, size_t keyLength) {
  std::vector<Entry> out;
  const int error = sorter.Drain([&](const uint8_t* key, uint32_t recNo) {
    out.emplace_back(std::string(reinterpret_cast<const char*>(key), keyLength), recNo);
    return true;
  });
  EXPECT_EQ(error, 0);
  return out;
}

struct SortCase {
  const char* name;
  size_t keyLength;
  bool numeric;
  bool unique;
  size_t memoryForRuns;
  size_t count;
  int distinctKeys;            // keys drawn from this many values (duplicates when small)
  bool ordered;                // keys arrive in order
  bool spills;                 // runs must go to the temporary file
  bool filesInMemory = false;  // the temporary file comes from a file system in memory
  bool recordsRise = false;    // record numbers rise as entries come, as a table scan adds them
};

// The entries of a case, in the order they are added.
std::vector<Entry> EntriesOf(const SortCase& c) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, c.distinctKeys - 1);
  std::vector<Entry> entries;
  for (size_t i = 0; i < c.count; ++i) {
    const int value = c.ordered ? static_cast<int>(i) : pick(random);
    std::string key;
    if (c.numeric) {
      key = StoredNumber((value - c.distinctKeys / 2) * 0.25);  // negatives, zero, fractions
    } else {
      key = std::to_string(value);
      key.insert(0, c.keyLength - std::min(c.keyLength, key.size()), ' ');  // right-aligned
    }
    entries.emplace_back(key, static_cast<uint32_t>(i + 1));
  }
  // Record numbers in any order: the build adds them rising, the sorter must not rely on it.
  if (!c.ordered && !c.recordsRise) std::shuffle(entries.begin(), entries.end(), random);
  return entries;
}

class KeySorterTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(KeySorterTest, GivesEntriesByKeyThenRecordNumber) {
  const SortCase& c = GetParam();
  const std::vector<Entry> entries = EntriesOf(c);
  // Pools sorted on the adding thread, and by helper threads meanwhile.
  for (const int helpers : {0, 2}) {
    platform::MemoryFileSystem memory;
    KeySorter sorter(c.keyLength, c.numeric, c.unique, c.memoryForRuns,
                     c.filesInMemory ? &memory : nullptr, helpers);
    for (const auto& [key, recNo] : entries) ASSERT_EQ(sorter.Add(key, recNo), 0);
    const std::vector<Entry> got = Sorted(sorter, c.keyLength);
    EXPECT_EQ(sorter.SpilledRuns() > 0, c.spills) << "helpers " << helpers;
    EXPECT_EQ(got, Expected(entries, c.numeric, c.unique)) << "helpers " << helpers;
  }
}

// Passing on: entries in order go to the sink as they come and nothing is kept; the first
// entry out of order is refused, and what went to the sink is the order of those before.
TEST_P(KeySorterTest, PassesOnEntriesInOrderUntilOneIsNot) {
  const SortCase& c = GetParam();
  const std::vector<Entry> entries = EntriesOf(c);
  std::vector<Entry> passed;
  const KeySorter::Sink sink = [&](const uint8_t* key, uint32_t recNo) {
    passed.emplace_back(std::string(reinterpret_cast<const char*>(key), c.keyLength), recNo);
    return true;
  };
  KeySorter sorter(c.keyLength, c.numeric, c.unique, c.memoryForRuns, nullptr, 2);
  sorter.PassOnInOrder(sink);
  size_t added = 0;
  int answer = 0;
  for (const auto& [key, recNo] : entries) {
    if ((answer = sorter.Add(key, recNo)) != 0) break;
    ++added;
  }
  const bool inOrder = Expected(entries, c.numeric, false) == entries;
  if (inOrder) {
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(sorter.Drain(sink), 0);
  } else {
    EXPECT_EQ(answer, KeySorter::kOutOfOrder);
    EXPECT_LT(added, entries.size());
  }
  const std::vector<Entry> before(entries.begin(), entries.begin() + static_cast<ptrdiff_t>(added));
  const std::vector<Entry> wanted = Expected(before, c.numeric, c.unique);
  ASSERT_LE(passed.size(), wanted.size());
  EXPECT_TRUE(std::equal(passed.begin(), passed.end(), wanted.begin()));
  if (inOrder) {
    EXPECT_EQ(passed.size(), wanted.size());
  }
  EXPECT_EQ(sorter.SpilledRuns(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeySorterTest,
    ::testing::Values(
        SortCase{"Empty", 9, false, false, 1 << 20, 0, 10, false, false},
        SortCase{"OnePoolInMemory", 9, false, false, 1 << 26, 1000, 300, false, false},
        SortCase{"RunsInMemory", 9, false, false, 1 << 26, 120000, 50000, false, false},
        SortCase{"RunsInTemporaryFile", 9, false, false, 0, 120000, 50000, false, true},
        SortCase{"SomeRunsInMemorySomeInFile", 9, false, false, 600000, 160000, 50000, false, true},
        SortCase{"LongKeysCompareBeyondSixteenBytes", 40, false, false, 0, 30000, 2000, false,
                 true},
        SortCase{"NumbersWithNegativesInFile", 8, true, false, 0, 90000, 4000, false, true},
        SortCase{"UniqueKeepsLowestRecordOfEachKey", 9, false, true, 0, 90000, 500, false, true},
        SortCase{"UniqueNumbers", 8, true, true, 1 << 26, 5000, 100, false, false},
        SortCase{"KeysArrivingInOrder", 9, false, false, 0, 100000, 1, true, true},
        SortCase{"RunsInTemporaryFileInMemory", 9, false, false, 0, 120000, 50000, false, true,
                 true},
        // Keys repeating over the whole table go into groups: no runs, so none spilled
        // where sorted runs of these entries would not fit the memory.
        SortCase{"RepeatedKeysGrouped", 9, false, false, 1 << 20, 200000, 16, false, false, false,
                 true},
        SortCase{"RepeatedNumbersGroupedUnique", 8, true, true, 1 << 20, 200000, 100, false, false,
                 false, true},
        SortCase{"RepeatedKeysInAnyRecordOrder", 9, false, false, 1 << 26, 120000, 50, false,
                 false},
        SortCase{"KeysTooVariedForGroups", 9, false, false, 1 << 20, 200000, 10000, false, true,
                 false, true}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// Keys that repeat at first and vary later: what the groups took becomes a run (in memory,
// or written in pieces when it does not fit) and merges with the runs after it.
TEST(KeySorter, GroupsBecomeARunWhenLaterKeysVary) {
  std::mt19937 random(11);
  std::vector<Entry> entries;
  for (uint32_t n = 1; n <= 200000; ++n) {
    const int distinct = n <= 150000 ? 20 : 10000;
    std::string key = std::to_string(std::uniform_int_distribution<int>(0, distinct - 1)(random));
    entries.emplace_back(key.insert(0, 6 - key.size(), ' '), n);
  }
  entries.insert(entries.begin() + 170000, {"    17", 1});  // a record number going back
  for (const size_t memory : {size_t{1} << 26, size_t{1} << 20}) {
    for (const int helpers : {0, 2}) {
      platform::MemoryFileSystem files;
      KeySorter sorter(6, false, false, memory, &files, helpers);
      for (const auto& [key, recNo] : entries) ASSERT_EQ(sorter.Add(key, recNo), 0);
      EXPECT_EQ(Sorted(sorter, 6), Expected(entries, false, false))
          << "memory " << memory << ", helpers " << helpers;
      EXPECT_EQ(sorter.SpilledRuns() > 0, memory < (size_t{1} << 26));
    }
  }
}

TEST(KeySorter, SinkThatStopsEndsTheDrainWithAnError) {
  for (const size_t memory : {size_t{1} << 26, size_t{0}}) {
    KeySorter sorter(4, false, false, memory, nullptr, 2);
    for (uint32_t n = 1; n <= 100000; ++n) {
      ASSERT_EQ(sorter.Add(std::to_string(n % 10000 + 1000), n), 0);
    }
    int taken = 0;
    EXPECT_EQ(sorter.Drain([&](const uint8_t*, uint32_t) { return ++taken < 10; }), EIO);
    EXPECT_EQ(taken, 10) << "memory " << memory;
  }
}

}  // namespace
}  // namespace vrk1::dbf
