#pragma once
// One open .ndx index of a table: its header, the key maker, a position in key order, a
// node cache, and the upkeep of the tree when records are appended or changed.
//
// Owns the index file and, for indexes of shared tables, its semaphore (every public
// operation takes it for reading or writing). Borrows the engine context, which must
// outlive it. Failures are reported through the context's ErrorReporter; operations
// return false when the reporter lets them return. Keys not found and the ends of the
// order are results (Eof/Bof), not errors.
//
// Invariants: every entry key of an interior node is not less than the keys of the
// subtree its child leads to and not greater than the keys that follow. Interior entries
// carry record number 0 as other dBASE programs expect, so a new key goes behind the
// equal keys already present (appended records stay in record order) and removing a
// key searches its record among the equal keys. Blocks freed by deletions are not
// reused until the index is rebuilt.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_settings.h"
#include "dbf/ndx_key.h"
#include "dbf/ndx_layout.h"
#include "dbf/ndx_semaphore.h"
#include "dbf/table_file.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {

// What the index needs of its table.
struct IndexTable {
  TableFile& table;
  const FieldSource& fields;
  TableLanguage language = TableLanguage::Oem;
  // Set: a build counts the records not marked deleted into it on the way.
  uint32_t* undeleted = nullptr;
};

class NdxFile {
 public:
  // Blocks kept in the node cache at most (a 1,000,000-key index of C(9) keys has about
  // 42,000); further blocks are read from the file each time.
  static constexpr size_t kCacheBlocks = 65536;

  // MakeIndex: builds the index file of table from a key expression or a key maker.
  // fileArgument may end with the words UNIQUE, SOUNDEX, DESCENDING, NOCACHE; ".ndx" is
  // added when the name has no extension. uniqueSetting is the engine's unique setting.
  // The table must be open exclusive or hold its file lock. Failures leave no index file.
  [[nodiscard]] static bool Build(EngineContext& engine, const IndexTable& table,
                                  std::string_view fileArgument, std::string_view expression,
                                  const KeyMaker& maker = {}, bool uniqueSetting = false);

  // Opens an index; an index built by a key maker needs one. The file argument may carry
  // the option words as for Build (SOUNDEX and DESCENDING are not stored in the file).
  static std::optional<NdxFile> Open(EngineContext& engine, const IndexTable& table,
                                     std::string_view fileArgument, KeyMaker maker = {});

  NdxFile(NdxFile&&) noexcept;
  NdxFile& operator=(NdxFile&&) = delete;
  NdxFile(const NdxFile&) = delete;
  NdxFile& operator=(const NdxFile&) = delete;
  ~NdxFile();

  const std::string& FileName() const { return path_; }
  const NdxHeader& Header() const { return header_; }
  const IndexKey& Key() const { return key_; }
  // "NDX", then one line per header field.
  std::string Info() const;

  // Position in key order.
  [[nodiscard]] bool First();
  [[nodiscard]] bool Last();
  [[nodiscard]] bool Next();
  [[nodiscard]] bool Prev();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  uint32_t RecNo() const { return recNo_; }
  const std::string& CurrentKey() const { return currentKey_; }
  // The record numbers of all entries in key order, leaf by leaf (a step per entry would
  // cost a tree read each), and their keys when asked for; the position ends at Eof. A
  // walk that finds fewer keys than the index was written for is damage (222); one that
  // misses records appended since, or leads past the table's end, is out of date (223).
  [[nodiscard]] bool RecordNumbers(std::vector<uint32_t>* records,
                                   std::vector<std::string>* keys = nullptr);

  // Whether an entry's record can be trusted, for every read through the index: an index
  // that leads to a record beyond the table's end, or to a record whose key is not the
  // entry's, was made for another state of the table. Both report it out of date (223,
  // "Index veraltet", naming the index) and answer false. RecordInTable asks before the
  // record is read (the table's count is read again first: others may have appended);
  // RecordHasKey after it was read into the table.
  [[nodiscard]] bool RecordInTable(uint32_t recNo);
  [[nodiscard]] bool RecordHasKey(std::string_view key, uint32_t recNo);

  // The search key of a Find text (see IndexKey::SearchKey).
  std::string SearchKey(std::string_view text, bool exact, size_t* compared) const;
  // Goes to the first entry whose key is not less than the search key (its first
  // compared bytes for C keys); Eof when there is none.
  [[nodiscard]] bool Seek(std::string_view searchKey, size_t compared);
  // Goes to the entry of a record whose key is known; false after a report, Eof when the
  // entry is missing.
  [[nodiscard]] bool SeekEntry(std::string_view key, uint32_t recNo);
  // The current entry's key equals the search key in its compared bytes.
  bool Matches(std::string_view searchKey, size_t compared) const;

  // Keys of records. KeyOf computes the key of the table's current record.
  [[nodiscard]] bool KeyOf(std::string* key);
  // Adds a key behind the equal keys present (UNIQUE: only when no record has that key
  // yet). Insert and Remove leave no position (Eof).
  [[nodiscard]] bool Insert(std::string_view key, uint32_t recNo);
  // Removes a key; a key that is not in the index is reported with the tag.
  [[nodiscard]] bool Remove(std::string_view key, uint32_t recNo, const char* tag);
  // Rewrites root, block count and the table's record count into the header.
  [[nodiscard]] bool WriteHeader(uint32_t recordCount);
  // The same on closing, where a failure can only be left unreported.
  void WriteHeaderQuietly(uint32_t recordCount);
  // Rebuilds the file from the table with the same key and options.
  [[nodiscard]] bool Reindex(const IndexTable& table);

 private:
  static bool OpenIndexFile(EngineContext& engine, const std::string& path,
                            std::unique_ptr<platform::File>* file);
  bool FollowReplacedFile();
  using Block = std::array<uint8_t, ndx::kBlockSize>;
  struct Step {
    uint32_t block;
    int index;
  };

  NdxFile(EngineContext& engine, std::unique_ptr<platform::File> file, std::string path,
          NdxHeader header, IndexKey key, std::optional<NdxSemaphore> semaphore, TableFile* table);

  // Node access through the cache. Read checks the node (its count, its child numbers)
  // and reports 222 for a damaged one.
  const uint8_t* ReadNode(uint32_t block);
  bool WriteNode(uint32_t block, const uint8_t* data);
  bool ReadHeaderBlock();
  bool Damaged(const std::string& where);
  bool OutOfDate(uint32_t recNo, const char* tag);
  void DropCache();
  // Runs a read of the tree under the semaphore. With a current node cache it first runs
  // from the cache alone, without the lock; a node missing from the cache sends it back
  // to where it started and through the lock.
  template <typename Operation>
  bool Read(Operation operation);
  bool BeginRead();
  bool EndRead(bool ok);
  bool BeginWrite();
  bool EndWrite(bool ok, bool wrote);
  // Runs a change of the tree under the semaphore's write lock, which is let go on every
  // way out. The change answers whether it succeeded and tells in wrote whether it wrote.
  bool Write(const std::function<bool(bool& wrote)>& change);

  // Walking the tree. Descend follows the children from block to a leaf, taking the
  // first or last child; Position loads the current entry of the leaf on the path.
  bool Descend(uint32_t block, bool last);
  bool Load();
  bool Walk(int direction);
  bool StepForward();
  bool StepBack();
  // Descends to the leaf entry where the key is or would go, before equal keys or (after)
  // behind them; no stepping to the next leaf.
  bool Locate(std::string_view key, size_t compared, bool after);
  bool SeekUnlocked(std::string_view key, size_t compared);
  // Goes to the entry of key and record; Eof or another key when it is missing.
  bool SeekRecord(std::string_view key, uint32_t recNo);
  // After another program changed the tree: find the current entry again.
  bool Reposition();

  // Tree upkeep (ndx_tree.cpp). The trail leads to the leaf and entry where the key goes
  // or is; a full node is split in two and its left half moves to a new block, so the
  // parent's pointer to the old block stays right.
  bool InsertAt(std::string_view key, uint32_t recNo);
  bool AddToParent(size_t level, uint32_t leftBlock, const uint8_t* separator);
  bool RemoveAt();
  uint32_t AllocateBlock() { return header_.blocks++; }
  bool WriteHeaderBlock();

  EngineContext* engine_;
  std::unique_ptr<platform::File> file_;
  std::string path_;
  NdxHeader header_;
  IndexKey key_;
  std::optional<NdxSemaphore> semaphore_;
  TableFile* table_;  // for the record count in the header and KeyOf
  const FieldSource* fields_ = nullptr;
  Evaluator evaluator_;
  std::vector<std::unique_ptr<Block>> cache_;  // by block number; empty slots not cached
  Block scratch_{};                            // the last node read when not cached
  std::vector<Step> trail_;  // root to leaf; the leaf's index is the current entry
  uint32_t recNo_ = 0;
  std::string currentKey_;
  bool eof_ = true;
  bool bof_ = true;
  // Where a read from the cache alone started (its capacity is kept between reads).
  struct {
    std::vector<Step> trail;
    uint32_t recNo = 0;
    std::string key;
    bool eof = true;
    bool bof = true;
  } saved_;
  bool cacheOnly_ = false;  // ReadNode must not touch the file
  bool missed_ = false;     // ReadNode found a node missing from the cache
  // Whether the stored keys are the ones KeyOf makes or reversed (RecordHasKey).
  enum class KeyForm { Unknown, AsOpened, Reversed };
  KeyForm keyForm_ = KeyForm::Unknown;
};

}  // namespace vrk1::dbf
