// Building an index file: the keys of all records are sorted (ndx_sort.h), and the sorted
// entries fill the leaves from left to right; each interior level is
// built from the greatest key of each node below until one root remains.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "dbf/engine_files.h"
#include "dbf/ndx_file.h"
#include "dbf/ndx_scan.h"
#include "dbf/ndx_sort.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/freed_memory.h"
#include "util/platform/replacement.h"
#include "util/scope_exit.h"

namespace vrk1::dbf {
namespace {

// Bytes of nodes collected before they are written.
constexpr size_t kWriteChunk = 256 * 1024;

// Writes the tree bottom-up. Blocks are numbered in the order they are written, so the
// file is written front to back.
class TreeWriter {
 public:
  TreeWriter(platform::File& file, NdxHeader& header) : file_(file), header_(header) {}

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
    if ((count_ > 0 || level_.Size() == 0) && !CloseLeaf()) return errno_;
    const auto keyLength = static_cast<size_t>(header_.keyLength);
    // Each interior level: the children spread evenly over as few nodes as hold them.
    while (level_.Size() > 1) {
      const size_t perNode = static_cast<size_t>(header_.keysPerNode) + 1;
      const size_t nodes = (level_.Size() + perNode - 1) / perNode;
      Level above;
      size_t next = 0;
      for (size_t n = 0; n < nodes; ++n) {
        const size_t children = level_.Size() / nodes + (n < level_.Size() % nodes ? 1 : 0);
        std::array<uint8_t, ndx::kBlockSize> block{};
        NdxNode node{block.data(), header_.entrySize};
        node.SetCount(static_cast<uint32_t>(children - 1));
        for (size_t c = 0; c < children; ++c) {
          node.SetChild(static_cast<int>(c), level_.blocks[next + c]);
          if (c + 1 < children) {  // interior entries: record number 0
            std::memcpy(node.Key(static_cast<int>(c)), level_.Key(next + c, keyLength), keyLength);
          }
        }
        above.Add(next_, level_.Key(next + children - 1, keyLength), keyLength);
        if (!Emit(block.data())) return errno_;
        next += children;
      }
      level_ = std::move(above);
    }
    if (!Flush()) return errno_;
    header_.root = level_.blocks[0];
    header_.blocks = next_;
    return 0;
  }

 private:
  // The nodes of a level with the greatest key under each, the keys one after the other
  // (a string per node would cost more than the keys at millions of records).
  struct Level {
    std::vector<uint32_t> blocks;
    std::vector<uint8_t> keys;

    size_t Size() const { return blocks.size(); }
    const uint8_t* Key(size_t i, size_t length) const { return keys.data() + i * length; }
    void Add(uint32_t block, const uint8_t* key, size_t length) {
      blocks.push_back(block);
      keys.insert(keys.end(), key, key + length);
    }
  };

  static void PutLe(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  }

  bool CloseLeaf() {
    NdxNode node{node_.data(), header_.entrySize};
    node.SetCount(static_cast<uint32_t>(count_));
    // An empty leaf (of an empty table) has the key of zeros its entry holds.
    level_.Add(next_, node.Key(count_ > 0 ? count_ - 1 : 0),
               static_cast<size_t>(header_.keyLength));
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

  platform::File& file_;
  NdxHeader& header_;
  std::array<uint8_t, ndx::kBlockSize> node_{};
  int count_ = 0;      // entries in the open leaf
  uint32_t next_ = 1;  // block number of the next node written
  Level level_;        // nodes of the level being built
  std::vector<uint8_t> out_;
  uint64_t written_ = ndx::kBlockSize;
  int errno_ = 0;
};

class Builder {
 public:
  // guard: a new build, which takes the index's semaphore; Reindex holds it already.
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
  // Opens the index file to be written over (made when missing); errno of a failure.
  int OpenInPlace(std::unique_ptr<platform::File>* file);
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
    return Fail(code::kBadBufferSize,
                Oem("Ungültige Schlüssellänge von anwender-definiertem KeyMaker geliefert."));
  }
  *length = static_cast<int>(
      std::clamp(text.size(), size_t{ndx::kMinKeyLength}, size_t{ndx::kMaxKeyLength}));
  return true;
}

int Builder::OpenInPlace(std::unique_ptr<platform::File>* file) {
  int error = engine_.files.Open(path_, platform::File::Mode::ReadWrite, file);
  if (error == ENOENT) error = engine_.files.Open(path_, platform::File::Mode::Create, file);
  if (error != 0) return error;
  // Until the new header goes in, last, the file is no index: a build that fails leaves no
  // old header over new nodes.
  const std::array<uint8_t, ndx::kBlockSize> noIndex{};
  return (*file)->WriteAt(0, noIndex.data(), noIndex.size());
}

bool Builder::CheckSpace(uint32_t records, int keyLength) {
  const uint64_t perNode = static_cast<uint64_t>(NdxKeysPerNode(keyLength));
  uint64_t needed = (records / perNode + records / (perNode * perNode) + 4) * ndx::kBlockSize;
  const uint64_t entries = uint64_t{records} * (keyLength + 4);
  if (entries > engine_.settings.indexSortMemory) needed += entries;
  const std::optional<uint64_t> free = engine_.files.FreeBytes(path_);
  if (!free || *free >= needed) return true;
  return Fail(code::kDiskSpace, Oem("Verfügbarer Plattenplatz: ") + std::to_string(*free / 1024) +
                                    " KBytes; " + Oem("benötigt: ") +
                                    std::to_string(needed / 1024) + " KBytes [MakeIndex]");
}

bool Builder::Run(std::string_view expression, const KeyMaker& maker, const IndexOptions& options) {
  expressionText_ = maker ? "<KeyMaker>" : std::string(expression);
  if (expression.empty() && !maker) {
    return Fail(code::kInternal, "Weder Ausdruck noch KeyMaker sind definiert");
  }
  if (!maker && expression.size() > ndx::kMaxExpression) {
    return Fail(code::kExpressionTooLong, Oem("Index-Ausdruck länger als 100 Bytes"));
  }
  TableFile& table = table_.table;
  // A table open for reading only cannot change under the build through this program,
  // and its write locks are not this program's to take.
  if (!table.Exclusive() && table.LocksActive() && !table.ReadOnly() &&
      table.Locks() != LockState::File) {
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
  // A raised failure lets go of the lock too, quietly (it unwinds already); otherwise the
  // unlock's result counts.
  ScopeExit unlockOnFailure([this, &semaphore] {
    const ScopedReporting quiet(engine_.errors, false);
    if (semaphore) (void)semaphore->Unlock(true);
  });
  const bool written = Write(maker, options, std::move(program), type, keyLength, header);
  unlockOnFailure.Release();
  return (!semaphore || semaphore->Unlock(true)) && written;
}

bool Builder::Write(const KeyMaker& maker, const IndexOptions& options,
                    std::optional<Expression> program, char type, int keyLength,
                    NdxHeader& header) {
  TableFile& table = table_.table;
  const bool oem = table_.language == TableLanguage::Oem;
  IndexKey key(std::move(program), maker, type, keyLength, options, oem);
  // The index is written beside the old one and renamed into place, so a failure or a
  // kill leaves the old index or the new one; programs that have it open (Reindex's own
  // included) follow the new file when the semaphore's change count moves. A private
  // index is written over the old file instead (see EngineSettings::privateIndexes).
  platform::Replacement replacement;
  std::unique_ptr<platform::File> inPlace;
  const bool overwrite = engine_.settings.privateIndexes;
  if (const int opened =
          overwrite ? OpenInPlace(&inPlace)
                    : replacement.Begin(engine_.files, path_, platform::Replacement::Links::Follow);
      opened != 0) {
    return Fail(DosCodeFromErrno(opened, true),
                "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
  }
  platform::File* file = overwrite ? inPlace.get() : &replacement.Written();
  ProgressPopup progress(engine_.popups, "Indexing " + path_ + "...");
  const uint32_t records = table.RecordCount();
  const uint32_t step = std::max<uint32_t>(records / ProgressBar100::kFull, 1);
  int error = 0;
  uint32_t stepped = 0;  // the progress of a second scan starts where the first ended
  try {
    // Keys that come in the table's order (a table written in key order) go straight into
    // the leaves; the first key out of order starts the scan again, with sorting.
    for (const bool inOrder : {true, false}) {
      TreeWriter writer(*file, header);
      const auto intoTree = [&writer](const uint8_t* entry, uint32_t recNo) {
        return writer.Add(entry, recNo);
      };
      KeySorter sorter(static_cast<size_t>(keyLength), type != 'C', options.unique,
                       engine_.settings.indexSortMemory, &engine_.files,
                       engine_.settings.indexSortHelpers);
      if (inOrder) sorter.PassOnInOrder(intoTree);
      bool outOfOrder = false;
      const bool scanned =
          ScanKeys(engine_, table_, key, [&](const std::string& stored, uint32_t n) {
            error = sorter.Add(stored, n);
            outOfOrder = error == KeySorter::kOutOfOrder;
            if (n >= uint64_t{stepped} + step) {
              progress.Step();
              stepped = n;
            }
            return error == 0;
          });
      if (outOfOrder) {
        error = 0;
        continue;  // the sorted build writes over what the first scan wrote
      }
      if (!scanned && error == 0) return false;
      if (error == 0) error = sorter.Drain(intoTree);
      if (error == 0) error = writer.Finish();
      if (error == 0) error = file->Truncate(uint64_t{header.blocks} * ndx::kBlockSize);
      break;
    }
  } catch (const std::bad_alloc&) {
    return Fail(code::kNoMemory, " um mindestens " + std::to_string(KeySorter::kMinPool) +
                                     " s_ptrs zu alloziieren [MakeIndex]");
  }
  // The sorted keys are gone: their memory goes back, not to the rest of the run.
  platform::ReturnFreedMemory();
  if (error == 0) {
    std::array<uint8_t, ndx::kBlockSize> block{};
    WriteNdxHeader(header, block.data());
    error = file->WriteAt(0, block.data(), block.size());
  }
  if (error == 0 && !overwrite) error = replacement.Commit(platform::Replacement::Sync::Yes);
  if (error != 0) {
    return Fail(DosCodeFromErrno(error, true),
                "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
  }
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
  const std::string path =
      platform::FindIgnoringCase(engine.files, WithDefaultExtension(name, ".ndx"));
  return Builder(engine, table, path, true).Run(expression, maker, options);
}

bool NdxFile::Reindex(const IndexTable& table) {
  IndexOptions options = key_.Options();
  options.unique = header_.unique;
  return Write([&](bool&) {
    const bool built =
        Builder(*engine_, table, path_, false).Run(header_.expression, key_.Maker(), options);
    DropCache();
    trail_.clear();
    eof_ = bof_ = true;
    return built && FollowReplacedFile() && ReadHeaderBlock();
  });
}

}  // namespace vrk1::dbf
