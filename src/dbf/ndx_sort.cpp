// External merge sort of index entries (ndx_sort.h).
#include "dbf/ndx_sort.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>

#include "dbf/byte_order.h"
#include "util/platform/posix_file_system.h"
#include "util/platform/vector_registers.h"

namespace vrk1::dbf {
namespace {

// A sort pool holds up to kPoolBytes of entries (40,000 entries of a C(9) key: small
// enough to sort in the processor's caches).
constexpr size_t kPoolBytes = 1 << 19;
// Entries read ahead from each spilled run while merging.
constexpr size_t kMergeChunk = 2048;
constexpr uint64_t kSignBit = uint64_t{1} << 63;

// Sortable form of a stored key: C keys as they are; numbers as big-endian bits that
// order like the numbers (sign bit flipped, negative numbers complemented).
void ToSortable(const uint8_t* key, size_t length, bool numeric, uint8_t* out) {
  if (!numeric) {
    std::memcpy(out, key, length);
    return;
  }
  const uint64_t bits = GetLe64(key);
  PutBe64(out, (bits & kSignBit) != 0 ? ~bits : bits ^ kSignBit);
}

void FromSortable(const uint8_t* sortable, size_t length, bool numeric, uint8_t* key) {
  if (!numeric) {
    std::memcpy(key, sortable, length);
    return;
  }
  const uint64_t bits = GetBe64(sortable);
  PutLe64(key, (bits & kSignBit) != 0 ? bits ^ kSignBit : ~bits);
}

// Eight bytes of an entry as a big-endian number: compared as numbers, they compare as
// bytes.
uint64_t WordAt(const uint8_t* p) {
  uint64_t word = 0;
  std::memcpy(&word, p, 8);
  return __builtin_bswap64(word);
}

// Entries compare as byte strings; eight bytes at a time is much faster than a memcmp call
// for entries of a few bytes.
bool EntryLess(const uint8_t* a, const uint8_t* b, size_t size) {
  if (size < 8) return std::memcmp(a, b, size) < 0;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    if (WordAt(a + i) != WordAt(b + i)) return WordAt(a + i) < WordAt(b + i);
  }
  // The last eight bytes: those before them that are read again are equal.
  return i < size && WordAt(a + size - 8) < WordAt(b + size - 8);
}

// Moves the replaced top of a binary heap (as std::make_heap with later builds it) down
// to its place. When the run just read from still holds the least entry, as it does all
// along for keys that arrive in order, that costs two comparisons.
template <typename T, typename Later>
void SiftDown(std::vector<T>& heap, const Later& later) {
  const T moving = heap[0];
  size_t at = 0;
  for (size_t child = 1; child < heap.size(); child = 2 * at + 1) {
    if (child + 1 < heap.size() && later(heap[child], heap[child + 1])) ++child;
    if (!later(moving, heap[child])) break;
    heap[at] = heap[child];
    at = child;
  }
  heap[at] = moving;
}

}  // namespace

KeySorter::KeySorter(size_t keyLength, bool numeric, bool unique, size_t memoryForRuns,
                     platform::FileSystem* files, int helpers)
    : keyLength_(keyLength),
      entry_(keyLength + 4),
      numeric_(numeric),
      unique_(unique),
      memoryLeft_(memoryForRuns),
      files_(files),
      helpers_(static_cast<size_t>(std::max(helpers, 0))),
      key_(keyLength) {
  poolEntries_ = std::max(kPoolBytes / entry_, kMinPool);
  pool_.reserve(poolEntries_ * entry_);
}

void KeySorter::PassOnInOrder(Sink sink) {
  passOn_ = std::move(sink);
  previous_.assign(entry_, 0);
  current_.assign(entry_, 0);
}

int KeySorter::Add(std::string_view key, uint32_t recNo) {
  if (passOn_) return PassOn(key, recNo);
  const size_t at = pool_.size();
  pool_.resize(at + entry_);
  uint8_t* entry = pool_.data() + at;
  ToSortable(reinterpret_cast<const uint8_t*>(key.data()), keyLength_, numeric_, entry);
  PutBe32(entry + keyLength_, recNo);
  return pool_.size() == poolEntries_ * entry_ ? CloseRun() : 0;
}

int KeySorter::PassOn(std::string_view key, uint32_t recNo) {
  ToSortable(reinterpret_cast<const uint8_t*>(key.data()), keyLength_, numeric_, current_.data());
  PutBe32(current_.data() + keyLength_, recNo);
  if (passedAny_ && !EntryLess(previous_.data(), current_.data(), entry_)) return kOutOfOrder;
  previous_.swap(current_);
  passedAny_ = true;
  return Emit(previous_.data(), passOn_) ? 0 : EIO;
}

bool KeySorter::Emit(const uint8_t* entry, const Sink& sink) {
  if (unique_) {
    if (!lastKey_.empty() && std::memcmp(lastKey_.data(), entry, keyLength_) == 0) return true;
    lastKey_.assign(entry, entry + keyLength_);
  }
  const uint32_t recNo = GetBe32(entry + keyLength_);
  if (!numeric_) return sink(entry, recNo);  // a character key sorts as it is stored
  FromSortable(entry, keyLength_, numeric_, key_.data());
  return sink(key_.data(), recNo);
}

int KeySorter::Drain(const Sink& sink) {
  if (passOn_) return 0;  // every entry went on as it came
  const auto emit = [this, &sink](const uint8_t* entry) { return Emit(entry, sink); };
  platform::CleanVectorRegisters();
  if (groups_) {
    if (int error = CloseRun(); error != 0) return error;
    if (groups_) return groups_->ForEachInOrder(emit) ? 0 : EIO;
  }
  if (runs_.empty() && sorting_.empty()) {
    for (const Keyed& item : SortPool(pool_)) {
      if (!emit(item.entry)) return EIO;
    }
    return 0;
  }
  if (int error = CloseRun(); error != 0) return error;
  while (!sorting_.empty()) {
    if (int error = CollectOldest(); error != 0) return error;
  }
  return Merge(emit);
}

// Words and Less run for every entry and every comparison of the sort and the merge:
// inline, or the sort spends much of its time in calls.
inline KeySorter::Keyed KeySorter::Words(const uint8_t* entry) const {
  uint8_t bytes[24] = {};
  std::memcpy(bytes, entry, std::min<size_t>(24, entry_));
  return {{GetBe64(bytes), GetBe64(bytes + 8), GetBe64(bytes + 16)}, entry};
}

inline bool KeySorter::Less(const Keyed& a, const Keyed& b) const {
  for (int i = 0; i < 3; ++i) {
    if (a.words[i] != b.words[i]) return a.words[i] < b.words[i];
  }
  return entry_ > 24 && EntryLess(a.entry + 24, b.entry + 24, entry_ - 24);
}

std::vector<KeySorter::Keyed> KeySorter::SortPool(const std::vector<uint8_t>& pool) const {
  std::vector<Keyed> items;
  items.reserve(pool.size() / entry_);
  for (size_t at = 0; at < pool.size(); at += entry_) items.push_back(Words(pool.data() + at));
  // Keys often arrive in order (running numbers, a table written sorted): look first.
  const auto less = [this](const Keyed& a, const Keyed& b) { return Less(a, b); };
  if (std::is_sorted(items.begin(), items.end(), less) || SortByRepeatedKeys(items)) return items;
  std::sort(items.begin(), items.end(), less);
  return items;
}

bool KeySorter::SortByRepeatedKeys(std::vector<Keyed>& items) const {
  constexpr size_t kFewest = 1024;     // smaller pools sort as fast as they are grouped
  constexpr size_t kKeysPerEntry = 4;  // more than a key for every fourth entry: sort
  const size_t count = items.size();
  if (count < kFewest) return false;
  // Groups of equal keys by an open hash table; a group's key is its first entry's.
  size_t slots = 1;
  while (slots < 2 * count) slots <<= 1;
  constexpr uint32_t kFree = UINT32_MAX;
  std::vector<uint32_t> table(slots, kFree);
  std::vector<uint32_t> first;  // by group: its first entry
  std::vector<uint32_t> groupOf(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* key = items[i].entry;
    size_t slot = std::hash<std::string_view>{}({reinterpret_cast<const char*>(key), keyLength_}) &
                  (slots - 1);
    while (table[slot] != kFree &&
           std::memcmp(items[first[table[slot]]].entry, key, keyLength_) != 0) {
      slot = (slot + 1) & (slots - 1);
    }
    if (table[slot] == kFree) {
      if (first.size() >= count / kKeysPerEntry) return false;
      table[slot] = static_cast<uint32_t>(first.size());
      first.push_back(static_cast<uint32_t>(i));
    }
    groupOf[i] = table[slot];
  }
  // The keys in order (their first entries differ before the record number), then every
  // entry after the entries of smaller keys, each group in its own order.
  const auto less = [this](const Keyed& a, const Keyed& b) { return Less(a, b); };
  std::vector<uint32_t> groups(first.size());
  for (uint32_t g = 0; g < groups.size(); ++g) groups[g] = g;
  std::sort(groups.begin(), groups.end(),
            [&](uint32_t a, uint32_t b) { return less(items[first[a]], items[first[b]]); });
  std::vector<uint32_t> start(groups.size() + 1, 0);  // by group: where its entries go
  for (size_t i = 0; i < count; ++i) ++start[groupOf[i] + 1];
  std::vector<uint32_t> sizes(start.begin() + 1, start.end());
  uint32_t at = 0;
  for (const uint32_t g : groups) {
    start[g] = at;
    at += sizes[g];
  }
  std::vector<Keyed> sorted(count);
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (size_t i = 0; i < count; ++i) sorted[next[groupOf[i]]++] = items[i];
  for (const uint32_t g : groups) {
    const auto from = sorted.begin() + start[g];
    const auto to = from + sizes[g];
    if (!std::is_sorted(from, to, less)) std::sort(from, to, less);
  }
  items.swap(sorted);
  return true;
}

std::vector<uint8_t> KeySorter::SortedRun(const std::vector<uint8_t>& pool) const {
  // Helpers start with the registers of the thread that made them.
  platform::CleanVectorRegisters();
  std::vector<uint8_t> sorted(pool.size());
  uint8_t* to = sorted.data();
  for (const Keyed& item : SortPool(pool)) {
    std::memcpy(to, item.entry, entry_);
    to += entry_;
  }
  return sorted;
}

int KeySorter::CloseRun() {
  if (pool_.empty()) return 0;
  if (!groupsTried_) {
    groupsTried_ = true;
    groups_ = std::make_unique<KeyGroups>(keyLength_, kMostGroupedKeys);
  }
  if (groups_) {
    size_t at = 0;
    while (at < pool_.size() && groups_->Add(pool_.data() + at, memoryLeft_)) at += entry_;
    if (at == pool_.size()) {
      pool_.clear();
      return 0;
    }
    // The keys vary more than groups hold: the rest of the pool is sorted as any pool.
    pool_.erase(pool_.begin(), pool_.begin() + static_cast<std::ptrdiff_t>(at));
    if (const int error = UngroupIntoRun(); error != 0) return error;
  }
  if (helpers_ == 0) {
    const int error = KeepRun(SortedRun(pool_));
    pool_.clear();
    return error;
  }
  // At most one pool per helper waits or is sorted, so memory stays bounded.
  if (sorting_.size() >= helpers_) {
    if (const int error = CollectOldest(); error != 0) return error;
  }
  std::vector<uint8_t> full = std::move(pool_);
  pool_ = {};
  pool_.reserve(poolEntries_ * entry_);
  // Where no thread can be started, the pool is sorted here when it is collected.
  sorting_.push_back(std::async(std::launch::async | std::launch::deferred,
                                [this, full = std::move(full)] { return SortedRun(full); }));
  return 0;
}

int KeySorter::CollectOldest() {
  std::vector<uint8_t> sorted = sorting_.front().get();
  sorting_.pop_front();
  return KeepRun(std::move(sorted));
}

int KeySorter::KeepRun(std::vector<uint8_t> sorted) {
  if (sorted.size() <= memoryLeft_) {
    memoryLeft_ -= sorted.size();
    runs_.push_back(Run{0, 0, std::move(sorted)});
    return 0;
  }
  return Spill(sorted);
}

int KeySorter::UngroupIntoRun() {
  const std::unique_ptr<KeyGroups> groups = std::move(groups_);
  const size_t bytes = groups->Entries() * entry_;
  if (bytes == 0) return 0;
  if (bytes + groups->Bytes() <= memoryLeft_) {
    std::vector<uint8_t> run;
    run.reserve(bytes);
    groups->ForEachInOrder([&](const uint8_t* entry) {
      run.insert(run.end(), entry, entry + entry_);
      return true;
    });
    return KeepRun(std::move(run));
  }
  // Written a piece at a time: the run as a whole would not fit the memory.
  if (const int error = OpenSpill(); error != 0) return error;
  runs_.push_back(Run{spilled_, groups->Entries(), {}});
  ++spilledRuns_;
  const size_t pieceBytes = kMergeChunk * entry_;
  std::vector<uint8_t> piece;
  piece.reserve(pieceBytes);
  int error = 0;
  const auto write = [&] {
    error = spill_->WriteAt(spilled_, piece.data(), piece.size());
    spilled_ += piece.size();
    piece.clear();
    return error == 0;
  };
  groups->ForEachInOrder([&](const uint8_t* entry) {
    piece.insert(piece.end(), entry, entry + entry_);
    return piece.size() < pieceBytes || write();
  });
  if (error == 0 && !piece.empty()) write();
  return error;
}

int KeySorter::OpenSpill() {
  if (spill_) return 0;
  platform::PosixFileSystem posix;  // holds no state
  platform::FileSystem& files = files_ != nullptr ? *files_ : posix;
  return files.OpenTemporary(&spill_);
}

int KeySorter::Spill(const std::vector<uint8_t>& sorted) {
  if (const int error = OpenSpill(); error != 0) return error;
  runs_.push_back(Run{spilled_, sorted.size() / entry_, {}});
  ++spilledRuns_;
  if (const int error = spill_->WriteAt(spilled_, sorted.data(), sorted.size()); error != 0) {
    return error;
  }
  spilled_ += sorted.size();
  return 0;
}

bool KeySorter::Refill(Run& run) {
  const size_t count = std::min(run.left, kMergeChunk);
  run.chunk.resize(count * entry_);
  run.at = 0;
  if (count == 0) return true;
  size_t got = 0;
  if (spill_->ReadAt(run.offset, run.chunk.data(), run.chunk.size(), &got) != 0 ||
      got != run.chunk.size()) {
    return false;
  }
  run.offset += run.chunk.size();
  run.left -= count;
  return true;
}

template <typename EmitEntry>
int KeySorter::Merge(EmitEntry& emit) {
  struct Head {
    Keyed keyed;
    size_t run;
  };
  const auto later = [this](const Head& a, const Head& b) { return Less(b.keyed, a.keyed); };
  std::vector<Head> heap;
  for (size_t r = 0; r < runs_.size(); ++r) {
    Run& run = runs_[r];
    if (run.chunk.empty() && !Refill(run)) return EIO;
    if (!run.chunk.empty()) heap.push_back({Words(run.chunk.data()), r});
  }
  std::make_heap(heap.begin(), heap.end(), later);
  while (!heap.empty()) {
    Head& top = heap.front();
    if (!emit(top.keyed.entry)) return EIO;
    Run& run = runs_[top.run];
    if (++run.at == run.chunk.size() / entry_ && !Refill(run)) return EIO;
    if (run.at < run.chunk.size() / entry_) {
      top.keyed = Words(run.chunk.data() + run.at * entry_);
    } else {
      top = heap.back();
      heap.pop_back();
      if (heap.empty()) break;
    }
    SiftDown(heap, later);
  }
  return 0;
}

}  // namespace vrk1::dbf
