// Building an index file: the keys of all records are sorted in pools of bounded size,
// the sorted pools are kept in memory (beyond a bound, in a temporary file) and merged,
// and the sorted entries fill the leaves from left to right; each interior level is
// built from the greatest key of each node below until one root remains.
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dbf/engine_files.h"
#include "dbf/ndx_file.h"
#include "dbf/ndx_scan.h"
#include "util/code_pages.h"
#include "util/file_names.h"

namespace vrk1::dbf {
namespace {

// A sort pool holds up to kPoolBytes of entries (40,000 entries of a C(9) key: small
// enough to sort in the processor's caches); full pools become runs that are merged. At
// least kMinPool entries must fit.
constexpr size_t kPoolBytes = 1 << 19;
constexpr size_t kMinPool = 256;
// Entries read ahead from each spilled run while merging, and bytes of nodes collected
// before they are written.
constexpr size_t kMergeChunk = 2048;
constexpr size_t kWriteChunk = 256 * 1024;
constexpr int kExpressionTooLong = 300;
constexpr int kBadKeyLength = 266;
constexpr int kDiskFull = 227;

using TempFile = std::unique_ptr<FILE, int (*)(FILE*)>;

// Sortable form of a stored key: C keys as they are; numbers as big-endian bits that
// order like the numbers (sign bit flipped, negative numbers complemented).
void ToSortable(const uint8_t* key, size_t length, bool numeric, uint8_t* out) {
  if (!numeric) {
    std::memcpy(out, key, length);
    return;
  }
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | key[i];
  bits = (bits >> 63) != 0 ? ~bits : bits ^ (uint64_t{1} << 63);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
}

void FromSortable(const uint8_t* sortable, size_t length, bool numeric, uint8_t* key) {
  if (!numeric) {
    std::memcpy(key, sortable, length);
    return;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | sortable[i];
  bits = (bits >> 63) != 0 ? bits ^ (uint64_t{1} << 63) : ~bits;
  for (int i = 0; i < 8; ++i) key[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Entries compare as byte strings; eight bytes at a time (as big-endian numbers) is much
// faster than a memcmp call for entries of a few bytes.
bool EntryLess(const uint8_t* a, const uint8_t* b, size_t size) {
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y);
  }
  for (; i < size; ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}

void PutBe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
uint32_t GetBe32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Writes the tree bottom-up. Blocks are numbered in the order they are written, so the
// file is written front to back.
class TreeWriter {
 public:
  TreeWriter(PosixFile& file, NdxHeader& header) : file_(file), header_(header) {}

  bool Add(const uint8_t* key, uint32_t recNo) {
    NdxNode node{node_.data(), header_.entrySize};
    if (count_ == header_.keysPerNode && !CloseLeaf()) return false;
    uint8_t* entry = node.Entry(count_);
    PutLe(entry + ndx::kEntryRecord, recNo);
    std::memcpy(entry + ndx::kEntryKey, key, static_cast<size_t>(header_.keyLength));
    ++count_;
    return true;
  }

  int Finish() {
    if ((count_ > 0 || level_.empty()) && !CloseLeaf()) return errno_;
    // Each interior level: the children spread evenly over as few nodes as hold them.
    while (level_.size() > 1) {
      const size_t perNode = static_cast<size_t>(header_.keysPerNode) + 1;
      const size_t nodes = (level_.size() + perNode - 1) / perNode;
      std::vector<Top> above;
      size_t next = 0;
      for (size_t n = 0; n < nodes; ++n) {
        const size_t children = level_.size() / nodes + (n < level_.size() % nodes ? 1 : 0);
        std::array<uint8_t, ndx::kBlockSize> block{};
        NdxNode node{block.data(), header_.entrySize};
        node.SetCount(static_cast<uint32_t>(children - 1));
        for (size_t c = 0; c < children; ++c) {
          const Top& child = level_[next + c];
          node.SetChild(static_cast<int>(c), child.block);
          if (c + 1 < children) {  // interior entries: record number 0
            std::memcpy(node.Key(static_cast<int>(c)), child.key.data(), child.key.size());
          }
        }
        above.push_back({next_, level_[next + children - 1].key});
        if (!Emit(block.data())) return errno_;
        next += children;
      }
      level_.swap(above);
    }
    if (!Flush()) return errno_;
    header_.root = level_[0].block;
    header_.blocks = next_;
    return 0;
  }

 private:
  struct Top {  // the greatest key under a node
    uint32_t block;
    std::string key;
  };

  static void PutLe(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }

  bool CloseLeaf() {
    NdxNode node{node_.data(), header_.entrySize};
    node.SetCount(static_cast<uint32_t>(count_));
    if (count_ > 0) {
      level_.push_back({next_, std::string(reinterpret_cast<const char*>(node.Key(count_ - 1)),
                                           static_cast<size_t>(header_.keyLength))});
    } else {
      level_.push_back({next_, std::string(static_cast<size_t>(header_.keyLength), '\0')});
    }
    const bool ok = Emit(node_.data());
    node_.fill(0);
    count_ = 0;
    return ok;
  }

  bool Emit(const uint8_t* block) {
    out_.insert(out_.end(), block, block + ndx::kBlockSize);
    ++next_;
    return out_.size() < kWriteChunk || Flush();
  }

  bool Flush() {
    if (out_.empty()) return true;
    errno_ = file_.WriteAt(written_, out_.data(), out_.size());
    written_ += out_.size();
    out_.clear();
    return errno_ == 0;
  }

  PosixFile& file_;
  NdxHeader& header_;
  std::array<uint8_t, ndx::kBlockSize> node_{};
  int count_ = 0;           // entries in the open leaf
  uint32_t next_ = 1;       // block number of the next node written
  std::vector<Top> level_;  // nodes of the level being built
  std::vector<uint8_t> out_;
  uint64_t written_ = ndx::kBlockSize;
  int errno_ = 0;
};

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

// Sorted runs of (sortable key, big-endian record number) entries. Each full pool is
// sorted into a run; runs stay in memory up to memoryForRuns bytes and go to a temporary
// file beyond them.
class KeySorter {
 public:
  KeySorter(size_t keyLength, bool numeric, bool unique, size_t memoryForRuns)
      : keyLength_(keyLength),
        entry_(keyLength + 4),
        numeric_(numeric),
        unique_(unique),
        memoryLeft_(memoryForRuns) {
    poolEntries_ = std::max(kPoolBytes / entry_, kMinPool);
    pool_.reserve(poolEntries_ * entry_);
  }

  // errno of a failed spill, else 0.
  int Add(const std::string& key, uint32_t recNo) {
    const size_t at = pool_.size();
    pool_.resize(at + entry_);
    ToSortable(reinterpret_cast<const uint8_t*>(key.data()), keyLength_, numeric_,
               pool_.data() + at);
    PutBe32(pool_.data() + at + keyLength_, recNo);
    return pool_.size() == poolEntries_ * entry_ ? CloseRun() : 0;
  }

  // Feeds all entries in order to the writer (one per key value with unique).
  int Drain(TreeWriter& writer) {
    std::vector<uint8_t> key(keyLength_);
    std::vector<uint8_t> last;
    auto emit = [&](const uint8_t* entry) {
      if (unique_) {
        if (!last.empty() && std::memcmp(last.data(), entry, keyLength_) == 0) return true;
        last.assign(entry, entry + keyLength_);
      }
      FromSortable(entry, keyLength_, numeric_, key.data());
      return writer.Add(key.data(), GetBe32(entry + keyLength_));
    };
    if (runs_.empty()) {
      for (const Keyed& item : SortPool()) {
        if (!emit(item.entry)) return EIO;
      }
      return 0;
    }
    if (int error = CloseRun(); error != 0) return error;
    return Merge(emit);
  }

 private:
  // An entry with its first sixteen bytes as two big-endian numbers (zero-padded), so
  // most comparisons need no access to the entry itself.
  struct Keyed {
    uint64_t high;
    uint64_t low;
    const uint8_t* entry;
  };
  struct Run {
    long offset;                 // in the spill file
    size_t left;                 // entries in the spill file not yet read
    std::vector<uint8_t> chunk;  // a run in memory holds all its entries here
    size_t at = 0;               // next entry in chunk
  };

  Keyed Words(const uint8_t* entry) const {
    uint8_t bytes[16] = {};
    std::memcpy(bytes, entry, std::min<size_t>(16, entry_));
    uint64_t high = 0;
    uint64_t low = 0;
    std::memcpy(&high, bytes, 8);
    std::memcpy(&low, bytes + 8, 8);
    return {__builtin_bswap64(high), __builtin_bswap64(low), entry};
  }

  bool Less(const Keyed& a, const Keyed& b) const {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return entry_ > 16 && EntryLess(a.entry + 16, b.entry + 16, entry_ - 16);
  }

  std::vector<Keyed> SortPool() const {
    std::vector<Keyed> items;
    items.reserve(pool_.size() / entry_);
    for (size_t at = 0; at < pool_.size(); at += entry_) items.push_back(Words(pool_.data() + at));
    // Keys often arrive in order (running numbers, a table written sorted): look first.
    const auto less = [this](const Keyed& a, const Keyed& b) { return Less(a, b); };
    if (!std::is_sorted(items.begin(), items.end(), less)) {
      std::sort(items.begin(), items.end(), less);
    }
    return items;
  }

  int CloseRun() {
    if (pool_.empty()) return 0;
    std::vector<uint8_t> sorted(pool_.size());
    uint8_t* to = sorted.data();
    for (const Keyed& item : SortPool()) {
      std::memcpy(to, item.entry, entry_);
      to += entry_;
    }
    pool_.clear();
    if (sorted.size() <= memoryLeft_) {
      memoryLeft_ -= sorted.size();
      runs_.push_back(Run{0, 0, std::move(sorted)});
      return 0;
    }
    return Spill(sorted);
  }

  int Spill(const std::vector<uint8_t>& sorted) {
    if (!spill_) {
      spill_ = TempFile(std::tmpfile(), &std::fclose);
      if (!spill_) return errno != 0 ? errno : EIO;
    }
    std::fseek(spill_.get(), 0, SEEK_END);
    runs_.push_back(Run{std::ftell(spill_.get()), sorted.size() / entry_, {}});
    if (std::fwrite(sorted.data(), 1, sorted.size(), spill_.get()) != sorted.size()) {
      return errno != 0 ? errno : ENOSPC;
    }
    return 0;
  }

  bool Refill(Run& run) {
    const size_t count = std::min(run.left, kMergeChunk);
    run.chunk.resize(count * entry_);
    run.at = 0;
    if (count == 0) return true;
    if (std::fseek(spill_.get(), run.offset, SEEK_SET) != 0 ||
        std::fread(run.chunk.data(), 1, run.chunk.size(), spill_.get()) != run.chunk.size()) {
      return false;
    }
    run.offset += static_cast<long>(run.chunk.size());
    run.left -= count;
    return true;
  }

  template <typename Emit>
  int Merge(Emit& emit) {
    if (spill_ && std::fflush(spill_.get()) != 0) return errno;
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

  size_t keyLength_;
  size_t entry_;
  size_t poolEntries_;
  bool numeric_;
  bool unique_;
  size_t memoryLeft_;  // for runs kept in memory
  std::vector<uint8_t> pool_;
  TempFile spill_{nullptr, &std::fclose};
  std::vector<Run> runs_;
};

// Free bytes on the file system of path's folder; nothing when unknown.
std::optional<uint64_t> FreeBytes(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct statvfs info {};
  if (statvfs(folder.c_str(), &info) != 0) return std::nullopt;
  return uint64_t{info.f_bavail} * info.f_frsize;
}

class Builder {
 public:
  // guard: take the index's semaphore for the build; Reindex holds it already.
  Builder(EngineContext& engine, const IndexTable& table, std::string path, bool guard)
      : engine_(engine), table_(table), path_(std::move(path)), guard_(guard) {}

  bool Run(std::string_view expression, const KeyMaker& maker, const IndexOptions& options);

 private:
  bool Fail(int code, const std::string& detail) {
    engine_.errors.Report(code, detail + " [MakeIndex(" + expressionText_ + "," + path_ + ")]");
    return false;
  }
  bool KeyLength(IndexKey& probe, const KeyMaker& maker, char type, int* length);
  bool CheckSpace(uint32_t records, int keyLength);
  bool Write(const KeyMaker& maker, const IndexOptions& options, std::optional<Expression> program,
             char type, int keyLength, NdxHeader& header);

  EngineContext& engine_;
  const IndexTable& table_;
  std::string path_;
  bool guard_;
  std::string expressionText_;
};

bool Builder::KeyLength(IndexKey& probe, const KeyMaker& maker, char type, int* length) {
  if (type != 'C') {
    *length = ndx::kNumericKeyLength;
    return true;
  }
  TableFile& table = table_.table;
  std::string text;
  if (table.RecordCount() > 0) {
    if (!table.ReadRecord(1)) return false;
    Evaluator evaluator(engine_);
    if (!probe.RawText(evaluator, table_.fields, &text)) return false;
  } else if (maker) {
    table.BlankBuffer();
    text = maker();
  } else {
    text.assign(static_cast<size_t>(probe.Program()->Length()), ' ');
  }
  if (maker && (text.empty() || text.size() > static_cast<size_t>(ndx::kMaxKeyLength))) {
    return Fail(kBadKeyLength,
                Oem("Ungültige Schlüssellänge von anwender-definiertem KeyMaker geliefert."));
  }
  *length = static_cast<int>(
      std::clamp(text.size(), size_t{ndx::kMinKeyLength}, size_t{ndx::kMaxKeyLength}));
  return true;
}

bool Builder::CheckSpace(uint32_t records, int keyLength) {
  const uint64_t perNode = static_cast<uint64_t>(NdxKeysPerNode(keyLength));
  uint64_t needed = (records / perNode + records / (perNode * perNode) + 4) * ndx::kBlockSize;
  const uint64_t entries = uint64_t{records} * (keyLength + 4);
  if (entries > engine_.settings.indexSortMemory) needed += entries;
  const std::optional<uint64_t> free = FreeBytes(path_);
  if (!free || *free >= needed) return true;
  return Fail(kDiskFull, Oem("Verfügbarer Plattenplatz: ") + std::to_string(*free / 1024) +
                             " KBytes; " + Oem("benötigt: ") + std::to_string(needed / 1024) +
                             " KBytes [MakeIndex]");
}

bool Builder::Run(std::string_view expression, const KeyMaker& maker, const IndexOptions& options) {
  expressionText_ = maker ? "<KeyMaker>" : std::string(expression);
  if (expression.empty() && !maker) {
    return Fail(code::kInternal, "Weder Ausdruck noch KeyMaker sind definiert");
  }
  if (!maker && expression.size() > ndx::kMaxExpression) {
    return Fail(kExpressionTooLong, Oem("Index-Ausdruck länger als 100 Bytes"));
  }
  TableFile& table = table_.table;
  if (!table.Exclusive() && table.LocksActive() && table.Locks() != LockState::File) {
    return Fail(code::kExclusiveRequired, "Index " + path_);
  }
  std::optional<Expression> program;
  char type = 'C';
  if (!maker) {
    program = AssignExpr(engine_, table_.fields, expression);
    if (!program) return false;
    type = program->Type();
    if (type != 'C' && type != 'D' && type != 'N' && type != 'F') {
      return Fail(code::kInternal, Oem("Ungültiger Parser-Return-Typ"));
    }
  }
  const bool oem = table_.language == TableLanguage::Oem;
  IndexKey probe(program, maker, type, 1, options, oem);
  int keyLength = 0;
  if (!KeyLength(probe, maker, type, &keyLength)) return false;
  if (!CheckSpace(table.RecordCount(), keyLength)) return false;

  NdxHeader header = MakeNdxHeader(type, keyLength, options.unique,
                                   maker ? std::string() : std::string(expression));
  header.recordCount = table.RecordCount();
  header.tableName = table.FileName().substr(table.FileName().find_last_of('/') + 1);

  // Other programs may hold this index open on the shared table: none reads while the
  // file is rewritten, and the moved change count makes them drop their node caches.
  std::optional<NdxSemaphore> semaphore =
      guard_ && table.LocksActive() ? NdxSemaphore::Login(engine_, path_) : std::nullopt;
  if (guard_ && table.LocksActive()) {
    bool changed = false;
    if (!semaphore || !semaphore->Lock(&changed)) return false;
  }
  struct UnlockWhenDone {  // also when a failure is raised
    std::optional<NdxSemaphore>& semaphore;
    ~UnlockWhenDone() {
      if (semaphore) (void)semaphore->Unlock(true);
    }
  } unlock{semaphore};
  return Write(maker, options, std::move(program), type, keyLength, header);
}

bool Builder::Write(const KeyMaker& maker, const IndexOptions& options,
                    std::optional<Expression> program, char type, int keyLength,
                    NdxHeader& header) {
  TableFile& table = table_.table;
  const bool oem = table_.language == TableLanguage::Oem;
  IndexKey key(std::move(program), maker, type, keyLength, options, oem);
  PosixFile file;
  if (int error = file.Open(path_, PosixFile::Mode::Create); error != 0) {
    return Fail(DosCodeFromErrno(error, true),
                "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
  }
  // From here on a failure, reported or raised, leaves no half-built index behind.
  struct RemoveUnlessBuilt {
    const std::string& path;
    bool built = false;
    ~RemoveUnlessBuilt() {
      if (!built) ::unlink(FileSystemName(path).c_str());
    }
  } cleanup{path_};
  ProgressPopup progress(engine_.popups, "Indexing " + path_ + "...");
  const uint32_t records = table.RecordCount();
  const uint32_t step = std::max<uint32_t>(records / ProgressBar100::kFull, 1);
  int error = 0;
  try {
    KeySorter sorter(static_cast<size_t>(keyLength), type != 'C', options.unique,
                     engine_.settings.indexSortMemory);
    const bool scanned = ScanKeys(engine_, table_, key, [&](const std::string& stored, uint32_t n) {
      error = sorter.Add(stored, n);
      if (n % step == 0) progress.Step();
      return error == 0;
    });
    if (!scanned && error == 0) return false;
    TreeWriter writer(file, header);
    if (error == 0) error = sorter.Drain(writer);
    if (error == 0) error = writer.Finish();
  } catch (const std::bad_alloc&) {
    return Fail(code::kNoMemory, " um mindestens " + std::to_string(kMinPool) +
                                     " s_ptrs zu alloziieren [MakeIndex]");
  }
  if (error == 0) {
    std::array<uint8_t, ndx::kBlockSize> block{};
    WriteNdxHeader(header, block.data());
    error = file.WriteAt(0, block.data(), block.size());
  }
  if (error != 0) {
    return Fail(DosCodeFromErrno(error, true),
                "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
  }
  cleanup.built = true;
  return true;
}

}  // namespace

bool NdxFile::Build(EngineContext& engine, const IndexTable& table, std::string_view fileArgument,
                    std::string_view expression, const KeyMaker& maker, bool uniqueSetting) {
  IndexOptions options;
  const std::string name = SplitIndexWords(fileArgument, &options);
  if (uniqueSetting) options.unique = true;
  if (name.empty()) {
    engine.errors.Report(code::kBadParameter, "Index-Dateiname nicht angegeben [MakeIndex()]");
    return false;
  }
  const std::string path = FindIgnoringCase(WithDefaultExtension(name, ".ndx"));
  return Builder(engine, table, path, true).Run(expression, maker, options);
}

bool NdxFile::Reindex(const IndexTable& table) {
  IndexOptions options = key_.Options();
  options.unique = header_.unique;
  if (!BeginWrite()) return false;
  const bool built =
      Builder(*engine_, table, path_, false).Run(header_.expression, key_.Maker(), options);
  DropCache();
  trail_.clear();
  eof_ = bof_ = true;
  return EndWrite(built && ReadHeaderBlock(), true);
}

}  // namespace vrk1::dbf
