// Opening an index, its nodes and node cache, and moving through the key order.
#include "dbf/ndx_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dbf/engine_files.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/scope_exit.h"

namespace vrk1::dbf {
namespace {

// Deeper trees than this are taken as damaged (a cycle of child pointers).
constexpr size_t kMaxDepth = 32;

bool TypesFit(char keyType, char resultType) {
  if (keyType == 'C' || keyType == 'D') return resultType == keyType;
  return resultType == 'N' || resultType == 'F';
}

}  // namespace

NdxFile::NdxFile(EngineContext& engine, std::unique_ptr<platform::File> file, std::string path,
                 NdxHeader header, IndexKey key, std::optional<NdxSemaphore> semaphore,
                 TableFile* table)
    : engine_(&engine),
      file_(std::move(file)),
      path_(std::move(path)),
      header_(std::move(header)),
      key_(std::move(key)),
      semaphore_(std::move(semaphore)),
      table_(table),
      evaluator_(engine) {}

NdxFile::NdxFile(NdxFile&&) noexcept = default;
NdxFile::~NdxFile() = default;

bool NdxFile::OpenIndexFile(EngineContext& engine, const std::string& path,
                            std::unique_ptr<platform::File>* file) {
  int error = engine.files.Open(path, platform::File::Mode::ReadWrite, file);
  if (error == EACCES || error == EROFS) {
    error = engine.files.Open(path, platform::File::Mode::ReadOnly, file);
  }
  if (error != 0) {
    engine.errors.Report(DosCodeFromErrno(error, false),
                         Oem("Fehler beim Öffnen von ") + path + " [OpenIndex/Set_Index_To]");
    return false;
  }
  (*file)->MapForReading();
  return true;
}

// A build in another program puts a new file in the index's place (and moves the change
// count): what this program has open may be the file replaced.
bool NdxFile::FollowReplacedFile() {
  std::unique_ptr<platform::File> file;
  if (!OpenIndexFile(*engine_, path_, &file)) return false;
  file_ = std::move(file);
  return true;
}

std::optional<NdxFile> NdxFile::Open(EngineContext& engine, const IndexTable& table,
                                     std::string_view fileArgument, KeyMaker maker) {
  IndexOptions options;
  const std::string name = SplitIndexWords(fileArgument, &options);
  if (name.empty()) {
    engine.errors.Report(code::kBadParameter, "Index-Dateiname nicht angegeben [SetIndexTo]");
    return std::nullopt;
  }
  const std::string path =
      platform::FindIgnoringCase(engine.files, WithDefaultExtension(name, ".ndx"));
  std::unique_ptr<platform::File> file;
  if (!OpenIndexFile(engine, path, &file)) return std::nullopt;
  std::optional<NdxSemaphore> semaphore =
      table.table.LocksActive() ? NdxSemaphore::Login(engine, path) : std::nullopt;
  if (table.table.LocksActive() && !semaphore) return std::nullopt;

  // A placeholder key until the header is read; the real one follows below.
  NdxFile index(engine, std::move(file), path, NdxHeader{},
                IndexKey(std::nullopt, {}, 'C', 1, options, false), std::move(semaphore),
                &table.table);
  index.fields_ = &table.fields;
  bool changed = false;
  if (index.semaphore_ && !index.semaphore_->IncRead(&changed)) return std::nullopt;
  // A build in another program may have put a new file in the index's place between the
  // open and the read lock: the index is the file the name leads to now.
  const bool read =
      (platform::StillNamed(engine.files, *index.file_, path) || index.FollowReplacedFile()) &&
      index.ReadHeaderBlock();
  if (index.semaphore_ && !index.semaphore_->DecRead()) return std::nullopt;
  if (!read) return std::nullopt;

  const NdxHeader& header = index.header_;
  std::optional<Expression> program;
  if (maker) {
    if (header.keyType != 'C') {
      engine.errors.Report(code::kDamagedIndex,
                           Oem("Ungültiger dBASE-Schlüsselausdruck oder Index-Datei "
                               "beschädigt: ") +
                               path + " [Set_Index_To]");
      return std::nullopt;
    }
  } else if (header.expression.empty()) {
    engine.errors.Report(code::kInternal, "Index " + path +
                                              Oem(" wurde mit KeyMaker erzeugt; ohne KeyMaker "
                                                  "nicht zu öffnen [SetIndexTo]"));
    return std::nullopt;
  } else {
    {
      const ScopedReporting quiet(engine.errors, false);
      program = AssignExpr(engine, table.fields, header.expression);
    }
    if (!program || !TypesFit(header.keyType, program->Type())) {
      engine.errors.Report(code::kDamagedIndex,
                           Oem("Ungültiger dBASE-Schlüsselausdruck oder Index-Datei "
                               "beschädigt: ") +
                               path + " [Set_Index_To]");
      return std::nullopt;
    }
  }
  index.key_ = IndexKey(std::move(program), std::move(maker), header.keyType, header.keyLength,
                        options, table.language == TableLanguage::Oem);
  return index;
}

bool NdxFile::Damaged(const std::string& where) {
  engine_->errors.Report(code::kDamagedIndex,
                         Oem("Beschädigte Index-Datei: ") + path_ + " " + where);
  return false;
}

bool NdxFile::ReadHeaderBlock() {
  Block block{};
  size_t got = 0;
  if (int error = file_->ReadAt(0, block.data(), block.size(), &got);
      error != 0 || got != block.size()) {
    engine_->errors.Report(error != 0 ? DosCodeFromErrno(error, false) : code::kReadError,
                           "Fehler beim Lesen der Index-Datei: " + path_ + " [ReadAnchorNodes]");
    return false;
  }
  std::optional<NdxHeader> header = ParseNdxHeader(block.data());
  uint64_t size = 0;
  if (!header || file_->Size(&size) != 0 || size < uint64_t{header->blocks} * ndx::kBlockSize) {
    return Damaged("[ReadAnchorNodes]");
  }
  header_ = std::move(*header);
  return true;
}

bool NdxFile::WriteHeaderBlock() {
  Block block{};
  WriteNdxHeader(header_, block.data());
  if (int error = file_->WriteAt(0, block.data(), block.size()); error != 0) {
    engine_->errors.Report(DosCodeFromErrno(error, true),
                           "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
    return false;
  }
  return true;
}

void NdxFile::DropCache() {
  cache_.clear();
}

const uint8_t* NdxFile::ReadNode(uint32_t block) {
  if (block < 1 || block >= header_.blocks) {
    Damaged("[SeekAndRead]");
    return nullptr;
  }
  const bool cached = !key_.Options().noCache && block < kCacheBlocks;
  if (cached && block < cache_.size() && cache_[block]) return cache_[block]->data();
  if (cacheOnly_) {
    missed_ = true;
    return nullptr;
  }
  Block* target = &scratch_;
  std::unique_ptr<Block> fresh;
  if (cached) {
    fresh = std::make_unique<Block>();
    target = fresh.get();
  }
  size_t got = 0;
  const int error =
      file_->ReadAt(uint64_t{block} * ndx::kBlockSize, target->data(), ndx::kBlockSize, &got);
  if (error != 0 || got != ndx::kBlockSize) {
    engine_->errors.Report(error != 0 ? DosCodeFromErrno(error, false) : code::kReadError,
                           "Fehler beim Lesen der Index-Datei: " + path_ + " [SeekAndRead]");
    return nullptr;
  }
  const NdxNode node{target->data(), header_.entrySize};
  const uint32_t count = node.Count();
  // Every node but an empty index's root holds a key: the upkeep takes a leaf that runs
  // empty out of its parent and lets the only child of an interior node take its place.
  // A node without keys has lost them, and a walk through it would end early.
  const bool emptyRoot = node.Leaf() && block == header_.root;
  if (count > static_cast<uint32_t>(header_.keysPerNode) || (count == 0 && !emptyRoot)) {
    Damaged("[SeekAndRead]");
    return nullptr;
  }
  if (!node.Leaf()) {
    for (uint32_t i = 0; i <= count; ++i) {
      const uint32_t child = node.Child(static_cast<int>(i));
      if (child < 1 || child >= header_.blocks) {
        Damaged("[SeekAndRead]");
        return nullptr;
      }
    }
  }
  if (!cached) return scratch_.data();
  if (cache_.size() <= block) cache_.resize(block + 1);
  cache_[block] = std::move(fresh);
  return cache_[block]->data();
}

bool NdxFile::WriteNode(uint32_t block, const uint8_t* data) {
  if (int error = file_->WriteAt(uint64_t{block} * ndx::kBlockSize, data, ndx::kBlockSize);
      error != 0) {
    engine_->errors.Report(DosCodeFromErrno(error, true),
                           "Fehler beim Schreiben der Index-Datei: " + path_ + " [SeekAndWrite]");
    return false;
  }
  if (block < cache_.size() && cache_[block])
    std::memcpy(cache_[block]->data(), data, ndx::kBlockSize);
  return true;
}

template <typename Operation>
bool NdxFile::Read(Operation operation) {
  if (semaphore_ && !key_.Options().noCache && semaphore_->Unchanged()) {
    saved_.trail.assign(trail_.begin(), trail_.end());
    saved_.recNo = recNo_;
    saved_.key.assign(currentKey_);
    saved_.eof = eof_;
    saved_.bof = bof_;
    bool ok = false;
    {
      cacheOnly_ = true;
      const ScopeExit leaveCache([this] { cacheOnly_ = false; });
      ok = operation();
    }
    if (!missed_) return ok;
    missed_ = false;
    trail_.assign(saved_.trail.begin(), saved_.trail.end());
    recNo_ = saved_.recNo;
    currentKey_.assign(saved_.key);
    eof_ = saved_.eof;
    bof_ = saved_.bof;
  }
  if (!BeginRead()) return false;
  // A read that raised still gives its count back, or writers of every program would wait.
  ScopeExit endOnRaise([this] {
    if (semaphore_) (void)semaphore_->DecRead();
  });
  const bool ok = operation();
  endOnRaise.Release();
  return EndRead(ok);
}

bool NdxFile::BeginRead() {
  if (!semaphore_) return true;
  bool changed = false;
  if (!semaphore_->IncRead(&changed)) return false;
  if (!changed) return true;
  // The count given back on every way out but success; the failure is the one reported.
  ScopeExit giveBack([this] { (void)semaphore_->DecRead(); });
  DropCache();
  if (!FollowReplacedFile() || !ReadHeaderBlock()) return false;
  if (!eof_ && !bof_ && !Reposition()) return false;
  giveBack.Release();
  return true;
}

bool NdxFile::EndRead(bool ok) {
  if (semaphore_ && !semaphore_->DecRead()) return false;
  return ok;
}

bool NdxFile::BeginWrite() {
  if (!semaphore_) return true;
  bool changed = false;
  if (!semaphore_->Lock(&changed)) return false;
  if (!changed) return true;
  ScopeExit letGo([this] { (void)semaphore_->Unlock(false); });
  DropCache();
  if (!FollowReplacedFile() || !ReadHeaderBlock()) return false;
  letGo.Release();
  return true;
}

bool NdxFile::EndWrite(bool ok, bool wrote) {
  if (semaphore_ && !semaphore_->Unlock(wrote)) return false;
  return ok;
}

bool NdxFile::Write(const std::function<bool(bool& wrote)>& change) {
  if (!BeginWrite()) return false;
  // A change that raised may have written a part of the index: it counts as written, so
  // that the other programs read the index anew.
  ScopeExit letGo([this] {
    if (semaphore_) (void)semaphore_->Unlock(true);
  });
  bool wrote = true;
  const bool ok = change(wrote);
  letGo.Release();
  return EndWrite(ok, wrote);
}

bool NdxFile::Descend(uint32_t block, bool last) {
  while (true) {
    if (trail_.size() >= kMaxDepth) return Damaged("[SeekAndRead]");
    const uint8_t* data = ReadNode(block);
    if (data == nullptr) return false;
    const NdxNode node{const_cast<uint8_t*>(data), header_.entrySize};
    const int count = static_cast<int>(node.Count());
    if (node.Leaf()) {
      trail_.push_back({block, last ? count - 1 : 0});
      return true;
    }
    const int index = last ? count : 0;
    trail_.push_back({block, index});
    block = node.Child(index);
  }
}

bool NdxFile::Load() {
  const Step& leaf = trail_.back();
  const uint8_t* data = ReadNode(leaf.block);
  if (data == nullptr) return false;
  const NdxNode node{const_cast<uint8_t*>(data), header_.entrySize};
  recNo_ = node.RecNo(leaf.index);
  currentKey_.assign(reinterpret_cast<const char*>(node.Key(leaf.index)),
                     static_cast<size_t>(header_.keyLength));
  eof_ = bof_ = false;
  return true;
}

// The leaf on top of the trail holds the candidate index; moves on to the next entry
// that exists in the direction (+1 forward, -1 back), climbing and descending as needed.
bool NdxFile::Walk(int direction) {
  const bool back = direction < 0;
  while (!trail_.empty()) {
    Step& top = trail_.back();
    const uint8_t* data = ReadNode(top.block);
    if (data == nullptr) return false;
    const NdxNode node{const_cast<uint8_t*>(data), header_.entrySize};
    const int count = static_cast<int>(node.Count());
    // An interior node has count + 1 children, a leaf count entries.
    const bool inside = node.Leaf() ? (top.index >= 0 && top.index < count)
                                    : (top.index >= 0 && top.index <= count);
    if (!inside) {
      trail_.pop_back();
      if (!trail_.empty()) trail_.back().index += direction;
      continue;
    }
    if (node.Leaf()) return Load();
    if (!Descend(node.Child(top.index), back)) return false;
  }
  (back ? bof_ : eof_) = true;
  return true;
}

bool NdxFile::StepForward() {
  return Walk(+1);
}

bool NdxFile::StepBack() {
  return Walk(-1);
}

bool NdxFile::First() {
  return Read([this] {
    trail_.clear();
    eof_ = bof_ = false;
    const bool ok = Descend(header_.root, false) && StepForward();
    if (ok && eof_) bof_ = true;
    return ok;
  });
}

bool NdxFile::RecordNumbers(std::vector<uint32_t>* records, std::vector<std::string>* keys) {
  return Read([this, records, keys] {
    records->clear();  // a read retried under the lock starts again
    if (keys != nullptr) keys->clear();
    trail_.clear();
    eof_ = bof_ = false;
    if (!Descend(header_.root, false) || !StepForward()) return false;
    while (!eof_) {
      Step& leaf = trail_.back();
      const uint8_t* data = ReadNode(leaf.block);
      if (data == nullptr) return false;
      const NdxNode node{const_cast<uint8_t*>(data), header_.entrySize};
      const int count = static_cast<int>(node.Count());
      for (int i = leaf.index; i < count; ++i) {
        records->push_back(node.RecNo(i));
        if (keys != nullptr) {
          keys->emplace_back(reinterpret_cast<const char*>(node.Key(i)),
                             static_cast<size_t>(header_.keyLength));
        }
      }
      leaf.index = count;  // past the leaf's last entry: the walk climbs on to the next leaf
      if (!StepForward()) return false;
    }
    bof_ = records->empty();
    // Every record has its key (a unique index keeps one record of each key value). A
    // walk that ends short of the records the index was last written for went through a
    // damaged tree; one that holds them all was made before other programs appended.
    if (!header_.unique && table_ != nullptr && records->size() < table_->RecordCount()) {
      const bool whole = header_.recordCountValid && records->size() >= header_.recordCount;
      return whole ? OutOfDate(table_->RecordCount(), "[SeekAndRead]") : Damaged("[SeekAndRead]");
    }
    // A record number past the table's end: the table was packed after the index was made.
    const auto last = std::max_element(records->begin(), records->end());
    return last == records->end() || RecordInTable(*last);
  });
}

bool NdxFile::OutOfDate(uint32_t recNo, const char* tag) {
  const std::string table = table_ != nullptr ? table_->FileName() : header_.tableName;
  engine_->errors.Report(code::kStaleIndex, "Index veraltet: " + path_ +
                                                Oem(" gehört zu einem früheren Stand von ") +
                                                table + " (Datensatz " + std::to_string(recNo) +
                                                "); bitte neu aufbauen " + tag);
  return false;
}

bool NdxFile::RecordInTable(uint32_t recNo) {
  if (table_ == nullptr || recNo <= table_->RecordCount()) return true;
  // Another program may have appended the record since the table was opened.
  if (!table_->RefreshRecordCount()) return false;
  return recNo <= table_->RecordCount() || OutOfDate(recNo, "[Find]");
}

bool NdxFile::RecordHasKey(std::string_view key, uint32_t recNo) {
  std::string own;
  if (!KeyOf(&own)) return false;
  const auto holds = [&](const std::string& stored) {
    return stored.size() >= key.size() &&
           CompareKeys(reinterpret_cast<const uint8_t*>(stored.data()),
                       reinterpret_cast<const uint8_t*>(key.data()), key.size(),
                       key_.Numeric()) == 0;
  };
  // The first record checked tells whether the keys stand the other way round (built
  // DESCENDING, opened without the word); every later one must agree with it.
  if (keyForm_ != KeyForm::Reversed && holds(own)) {
    keyForm_ = KeyForm::AsOpened;
    return true;
  }
  if (keyForm_ != KeyForm::AsOpened && !key_.Options().descending && holds(key_.Reversed(own))) {
    keyForm_ = KeyForm::Reversed;
    return true;
  }
  return OutOfDate(recNo, "[Find]");
}

bool NdxFile::Last() {
  return Read([this] {
    trail_.clear();
    eof_ = bof_ = false;
    const bool ok = Descend(header_.root, true) && StepBack();
    if (ok && bof_) eof_ = true;
    return ok;
  });
}

bool NdxFile::Next() {
  if (eof_ || trail_.empty()) {
    eof_ = true;
    return true;
  }
  return Read([this] {
    ++trail_.back().index;
    return StepForward();
  });
}

bool NdxFile::Prev() {
  if (bof_ || trail_.empty()) {
    bof_ = true;
    return true;
  }
  return Read([this] {
    --trail_.back().index;
    return StepBack();
  });
}

std::string NdxFile::SearchKey(std::string_view text, bool exact, size_t* compared) const {
  return key_.SearchKey(text, exact, engine_->settings.dateFormat, compared);
}

bool NdxFile::Locate(std::string_view key, size_t compared, bool after) {
  trail_.clear();
  eof_ = bof_ = false;
  const auto* search = reinterpret_cast<const uint8_t*>(key.data());
  uint32_t block = header_.root;
  while (true) {
    if (trail_.size() >= kMaxDepth) return Damaged("[SeekAndRead]");
    const uint8_t* data = ReadNode(block);
    if (data == nullptr) return false;
    // The binary search touches lines all over the node: fetch them side by side.
    for (size_t line = 0; line < ndx::kBlockSize; line += 64) __builtin_prefetch(data + line);
    const NdxNode node{const_cast<uint8_t*>(data), header_.entrySize};
    // The first entry not less (after: greater) than the search key, by binary search.
    int low = 0;
    int high = static_cast<int>(node.Count());
    while (low < high) {
      const int mid = (low + high) / 2;
      const int order = CompareKeys(node.Key(mid), search, compared, key_.Numeric());
      if (order < 0 || (after && order == 0)) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    trail_.push_back({block, low});
    if (node.Leaf()) return true;
    block = node.Child(low);
  }
}

bool NdxFile::SeekUnlocked(std::string_view key, size_t compared) {
  return Locate(key, compared, false) && StepForward();
}

bool NdxFile::SeekRecord(std::string_view key, uint32_t recNo) {
  if (!SeekUnlocked(key, key.size())) return false;
  // Interior entries carry no record numbers: equal keys are searched one by one.
  while (!eof_ && recNo_ != recNo && Matches(key, key.size())) {
    ++trail_.back().index;
    if (!StepForward()) return false;
  }
  return true;
}

bool NdxFile::Seek(std::string_view searchKey, size_t compared) {
  return Read([&] { return SeekUnlocked(searchKey, compared); });
}

bool NdxFile::SeekEntry(std::string_view key, uint32_t recNo) {
  return Read([&] {
    const bool ok = SeekRecord(key, recNo);
    if (ok && !eof_ && recNo_ != recNo) eof_ = true;
    return ok;
  });
}

bool NdxFile::Reposition() {
  const std::string key = currentKey_;
  return SeekRecord(key, recNo_);
}

bool NdxFile::Matches(std::string_view searchKey, size_t compared) const {
  if (eof_ || bof_) return false;
  return CompareKeys(reinterpret_cast<const uint8_t*>(currentKey_.data()),
                     reinterpret_cast<const uint8_t*>(searchKey.data()), compared,
                     key_.Numeric()) == 0;
}

bool NdxFile::KeyOf(std::string* key) {
  return key_.Make(evaluator_, *fields_, key);
}

bool NdxFile::WriteHeader(uint32_t recordCount) {
  return Write([&](bool&) {
    header_.recordCount = recordCount;
    header_.recordCountValid = true;
    return WriteHeaderBlock();
  });
}

void NdxFile::WriteHeaderQuietly(uint32_t recordCount) {
  const ScopedReporting quiet(engine_->errors, false);
  (void)WriteHeader(recordCount);
}

std::string NdxFile::Info() const {
  std::string out = "NDX\n";
  out += "file\t" + path_ + "\n";
  out += "key type\t" + std::string(1, header_.keyType) + "\n";
  out += "key length\t" + std::to_string(header_.keyLength) + "\n";
  out += "keys per node\t" + std::to_string(header_.keysPerNode) + "\n";
  out += "key class\t" + std::to_string(header_.keyClass) + "\n";
  out += "entry size\t" + std::to_string(header_.entrySize) + "\n";
  out += std::string("unique\t") + (header_.unique ? "yes" : "no") + "\n";
  out += "expression\t" + header_.expression + "\n";
  out += "root\t" + std::to_string(header_.root) + "\n";
  out += "blocks\t" + std::to_string(header_.blocks) + "\n";
  out += "records\t" + std::to_string(header_.recordCount) +
         (header_.recordCountValid ? "" : " (check field wrong)") + "\n";
  out += "table\t" + header_.tableName + "\n";
  return out;
}

}  // namespace vrk1::dbf
