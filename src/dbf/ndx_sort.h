#pragma once
// External merge sort of index entries for an index build. Entries are (stored key,
// record number) pairs; they come out ordered by key and, among equal keys, by record
// number. Keys are sorted in pools of bounded size (small enough for the processor's
// caches); each full pool becomes a sorted run. Runs stay in memory up to a bound and go
// to a temporary file beyond it; draining merges them.
//
// Keys that repeat over the whole table skip the runs: from the first full pool on, the
// entries go into groups by key while they fit (a few thousand keys, record numbers
// rising, the memory for runs); the first that does not turns the groups into a run.
//
// Owns its pool, its groups, its runs and the temporary file (gone when the sorter goes),
// which it takes from the file system given, by default the operating system's.
// REQUIRES: every key added has exactly the key length given at construction; numeric
// keys are the engine's stored numbers (eight bytes, little-endian IEEE double).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "dbf/ndx_key_groups.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {

class KeySorter {
 public:
  // A pool holds at least this many entries, however long the keys.
  static constexpr size_t kMinPool = 256;
  // Keys that repeat more than this (distinct keys over the whole table) are grouped.
  static constexpr size_t kMostGroupedKeys = 4096;
  // Receives the entries in order; false stops the drain.
  using Sink = std::function<bool(const uint8_t* key, uint32_t recNo)>;

  // unique: only the first entry of each key value comes out (the one of the lowest
  // record number). memoryForRuns: bytes of sorted runs kept in memory.
  // files: where the temporary file is made (it must outlive the sorter); nothing for the
  // operating system's. helpers: threads that sort full pools meanwhile (0: none).
  KeySorter(size_t keyLength, bool numeric, bool unique, size_t memoryForRuns,
            platform::FileSystem* files = nullptr, int helpers = 0);

  // Add's answer to an entry out of order while the sorter passes entries on.
  static constexpr int kOutOfOrder = -1;
  // Entries that arrive in order (by key, then record number: a table written in key
  // order) need no sorting. Called before the first Add, this makes the sorter pass each
  // entry on to sink as it comes, keeping nothing, as long as every entry has come in
  // order. An entry out of order makes Add answer kOutOfOrder: what was passed on cannot
  // be taken back, so the caller starts again with a sorter that sorts.
  void PassOnInOrder(Sink sink);

  // errno of a failed write to the temporary file, EIO when the sink passed on to
  // stopped, kOutOfOrder (see PassOnInOrder), else 0.
  [[nodiscard]] int Add(std::string_view key, uint32_t recNo);
  // Feeds all entries in order to sink (passing on: the rest to the sink passed on to):
  // errno of a failed temporary file, EIO when sink stopped, else 0. Call once, after the
  // last Add.
  [[nodiscard]] int Drain(const Sink& sink);

  // Runs that went to the temporary file (for tests of the spill).
  size_t SpilledRuns() const { return spilledRuns_; }

 private:
  // An entry with its first 24 bytes as three big-endian numbers (zero-padded): entries
  // of keys up to 20 bytes (with the record number) compare without access to the entry
  // itself, and names that repeat agree in more than their first sixteen bytes.
  struct Keyed {
    uint64_t words[3];
    const uint8_t* entry;
  };
  struct Run {
    uint64_t offset;             // in the spill file
    size_t left;                 // entries in the spill file not yet read
    std::vector<uint8_t> chunk;  // a run in memory holds all its entries here
    size_t at = 0;               // next entry in chunk
  };

  // Gives the entry to sink as a stored key (the first of its key only, when unique).
  bool Emit(const uint8_t* entry, const Sink& sink);
  // Passes the entry on when it comes after the last one passed on.
  int PassOn(std::string_view key, uint32_t recNo);
  Keyed Words(const uint8_t* entry) const;
  bool Less(const Keyed& a, const Keyed& b) const;
  std::vector<Keyed> SortPool(const std::vector<uint8_t>& pool) const;
  // Sorts a pool whose keys repeat much (a name thousands of materials share, a type
  // number) by sorting each key once; false, and the items as they were, for a pool of
  // more varied keys.
  bool SortByRepeatedKeys(std::vector<Keyed>& items) const;
  // The pool's entries in order, as a run's bytes.
  std::vector<uint8_t> SortedRun(const std::vector<uint8_t>& pool) const;
  // Takes the full pool into the groups, or hands it to a helper, or sorts it here; then
  // keeps the runs sorted by now.
  int CloseRun();
  // The groups' entries as one run, in memory or in the temporary file; no groups after.
  int UngroupIntoRun();
  // Keeps the run in memory while the bound allows, else spills it.
  int KeepRun(std::vector<uint8_t> sorted);
  // Waits for the oldest pool a helper sorts and keeps its run.
  int CollectOldest();
  int Spill(const std::vector<uint8_t>& sorted);
  int OpenSpill();
  bool Refill(Run& run);
  template <typename EmitEntry>
  int Merge(EmitEntry& emit);

  size_t keyLength_;
  size_t entry_;  // bytes of an entry: sortable key and big-endian record number
  size_t poolEntries_;
  bool numeric_;
  bool unique_;
  size_t memoryLeft_;  // for runs kept in memory
  std::vector<uint8_t> pool_;
  bool groupsTried_ = false;           // the first full pool made the groups
  std::unique_ptr<KeyGroups> groups_;  // while every entry so far went into them
  platform::FileSystem* files_;
  std::unique_ptr<platform::File> spill_;  // runs beyond memoryLeft_, one after the other
  uint64_t spilled_ = 0;                   // bytes in spill_
  std::vector<Run> runs_;
  size_t spilledRuns_ = 0;
  size_t helpers_;
  Sink passOn_;                    // set: entries have come in order so far
  std::vector<uint8_t> previous_;  // the last entry passed on
  std::vector<uint8_t> current_;   // the entry being passed on
  bool passedAny_ = false;
  std::vector<uint8_t> key_;      // Emit's stored key of a number
  std::vector<uint8_t> lastKey_;  // the key emitted last (unique)
  // Pools the helpers sort, oldest first (the last member: going, it waits for them).
  std::deque<std::future<std::vector<uint8_t>>> sorting_;
};

}  // namespace vrk1::dbf
