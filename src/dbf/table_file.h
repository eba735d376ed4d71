#pragma once
// One open dBASE table file: header, field list, record buffer, memo file and locks.
// This is the file level of the engine; work areas and datasets build on it.
//
// Owns the file descriptors, the record buffer and the memo file. Borrows the engine
// context, which must outlive it. Failures go through the context's ErrorReporter (at
// run time fatal); operations return false or nothing when the reporter lets them
// return. Failed locks are results, not errors.
//
// The record buffer holds the current record in the memory character set: with the
// OEM table language (the default) file bytes are converted OEM -> ANSI on reading and
// back on writing; byte 0 is the deletion flag and is never converted.
//
// Locks (shared, not exclusive tables only; otherwise every lock succeeds at once) are
// open-file-description locks from the lock base 0x40000000: header 1 byte at the base,
// append lock base + 1, file lock 0x3FFFFFFF bytes from base + 1, record n record
// length bytes at base + header length + (n - 1) * record length. Exclusive opening
// holds a write lock on the marker byte base - 1, shared opening a read lock.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/engine_settings.h"
#include "dbf/memo_file.h"
#include "dbf/record_codec.h"
#include "dbf/table_header.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {

// The largest table file the engine writes: dBASE's 2 GB, as the dBASE programs address a
// table's bytes with signed 32-bit offsets. A record holds at least its deletion flag, so
// a table meets this limit before its 32-bit record count could run out.
inline constexpr uint64_t kMaxTableFileBytes = 0x7FFFFFFF;

namespace lock_layout {
constexpr uint64_t kBase = 0x40000000;
constexpr uint64_t kOpenMarker = kBase - 1;
constexpr uint64_t kHeader = kBase;
constexpr uint64_t kAppend = kBase + 1;
constexpr uint64_t kFileStart = kBase + 1;
constexpr uint64_t kFileLength = 0x3FFFFFFF;
}  // namespace lock_layout

// Takes the open marker the given way, trying again for up to waitMs while another
// program holds it the other way; busy when it is still held then.
platform::LockResult WaitForMarker(platform::File& file, platform::File::LockKind kind, int waitMs);

enum class TableLanguage { Oem, Ansi };

struct OpenOptions {
  bool exclusive = false;
  bool readOnly = false;
  TableLanguage language = TableLanguage::Oem;
};

enum class LockState { None, File, Append, Records };
enum class ModState { Unchanged, Rewritten, Appended };

// How ReadRecord may serve a record: Fresh always reads the file; Sequential may serve
// it from a read-ahead window filled by an earlier read (for scans). The window is
// dropped by every write and every lock this table takes.
enum class ReadMode { Fresh, Sequential };

class TableFile {
 public:
  // Adds ".dbf" when the file name has no extension and finds the file ignoring case.
  static std::optional<TableFile> Open(EngineContext& engine, std::string_view name,
                                       OpenOptions options = {});
  // Creates the table (and its memo file when a memo-like field is present); the table
  // is left closed: header + 0x1A.
  [[nodiscard]] static bool Create(EngineContext& engine, std::string_view name,
                                   const std::vector<FieldSpec>& fields);

  TableFile(TableFile&&) noexcept = default;
  // Hold tables in std::optional and emplace or reset them; assignment would have to
  // close the old table silently.
  TableFile& operator=(TableFile&&) = delete;
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;
  // Closes quietly (header update, locks released); call Close() to see failures.
  ~TableFile();

  [[nodiscard]] bool Close();

  // Header and fields.
  const std::string& FileName() const { return path_; }
  uint8_t Version() const { return header_.version; }
  Layout HeaderLayout() const { return header_.layout; }
  const std::string& LastUpdate() const { return header_.lastUpdate; }  // YYYYMMDD
  uint32_t RecordCount() const { return header_.recordCount; }
  uint32_t HeaderLength() const { return header_.headerLength; }
  uint32_t RecordLength() const { return header_.recordLength; }
  const std::vector<FieldDef>& Fields() const { return header_.fields; }
  // 1-based field number of a name (leading blanks removed, cut to 10, any case); 0.
  int FieldNo(std::string_view name) const;
  bool HasMemo() const { return VersionHasMemo(header_.version); }
  bool Exclusive() const { return exclusive_; }
  bool ReadOnly() const { return readOnly_; }
  TableLanguage Language() const { return language_; }
  ModState Modification() const { return mod_; }
  EngineContext& Engine() const { return *engine_; }

  // Position: 1 after opening a table with records (the buffer is filled by the first
  // ReadRecord), 0 for an empty one; then set by successful reads and writes.
  uint32_t RecNo() const { return recNo_; }

  // Records. n is 1-based; n outside 1..RecordCount() is error 212.
  [[nodiscard]] bool ReadRecord(uint32_t n, ReadMode mode = ReadMode::Fresh);
  // A hint that record n will be read soon: a walk in index order jumps through the file,
  // and fetching a few records ahead hides the wait for memory.
  void Prefetch(uint32_t n) const { file_->Prefetch(RecordPosition(n), header_.recordLength); }
  // Whether record n carries the deletion mark, read from the file alone: the buffer and
  // the position stay as they are.
  [[nodiscard]] bool ReadDeletedMark(uint32_t n, bool* deleted);
  const std::string& Buffer() const { return buffer_; }
  std::string& MutableBuffer() { return buffer_; }
  // Blanks the buffer (a live record of blanks).
  void BlankBuffer();
  // Writes the buffer as record n; n > RecordCount() appends.
  [[nodiscard]] bool WriteRecord(uint32_t n);
  // Appends the buffer. In shared mode the table must hold the append or file lock; the
  // record count is re-read from the header under the lock, so concurrent appenders
  // never write to the same position.
  [[nodiscard]] bool AppendRecord();
  // Whether count more records (besides those of a run of appends under way) keep the
  // file within kMaxTableFileBytes; otherwise error 212 with a message that names the file
  // and both sizes. Checks only: commands that append many records ask before the first.
  [[nodiscard]] bool RoomFor(uint64_t count);
  // A run of appends that adds all its records or none, also when the program is killed
  // on the way: AppendPending writes the buffer past the records counted, CommitAppends
  // then writes the end mark and, last and in one write, the header with the new count
  // and date. Until then the records are no part of the table (the opener reads only
  // those counted, the next append writes over them); AbandonAppends cuts them off and
  // leaves the header untouched. In shared mode the table holds the append or file lock
  // from BeginAppends to the commit, so the place past the end is its own.
  [[nodiscard]] bool BeginAppends();
  [[nodiscard]] bool AppendPending();
  [[nodiscard]] bool CommitAppends();
  [[nodiscard]] bool AbandonAppends();
  // Writes only byte 0 of record n ("*" or blank) after setting it in the buffer.
  [[nodiscard]] bool WriteDeletionFlag(uint32_t n, bool deleted);
  // Re-reads the record count other programs may have changed (shared tables).
  [[nodiscard]] bool RefreshRecordCount();

  // Typed values of the buffer.
  RecordCodec Codec() const { return RecordCodec(header_.fields, engine_->settings.dateFormat); }
  void Unpack(RecordValues& values) const { Codec().Unpack(buffer_.data(), values); }
  void UnpackField(size_t field, FieldValue& value) const {
    Codec().UnpackField(buffer_.data(), field, value);
  }
  void Pack(const RecordValues& values) { Codec().Pack(values, buffer_.data()); }
  void PackField(const FieldValue& value, size_t field) {
    Codec().PackField(value, field, buffer_.data());
  }
  // The raw text of field (0-based) in the buffer. Inline: a filter reads one per record.
  std::string_view FieldText(size_t field) const {
    const FieldDef& def = header_.fields[field];
    return std::string_view(buffer_).substr(static_cast<size_t>(def.offset),
                                            static_cast<size_t>(def.length));
  }

  // Header update (date, count, end-of-file byte after appends) when modified.
  [[nodiscard]] bool UpdateHeader();
  [[nodiscard]] bool Flush();
  // Removes deleted records and the memo entries only they referenced, reads record 1.
  // The packed table is written beside the old one and renamed into its place, so a
  // failure or a kill leaves the old table or the packed one. A shared table is made
  // exclusive for the operation; that fails while others have it open.
  [[nodiscard]] bool Pack();

  // Memo texts in the memory character set.
  MemoFile* Memo() { return memo_ ? &*memo_ : nullptr; }
  std::optional<std::string> ReadMemo(int64_t block);
  // The same text a piece at a time (MemoFile::ReadInPieces), for texts too large to hold.
  [[nodiscard]] bool ReadMemoInPieces(int64_t block,
                                      const std::function<bool(std::string_view)>& piece);
  std::optional<int64_t> AppendMemo(std::string_view text);
  // Copies entry block of this table's memo file into target's as it is stored; returns
  // the new block number (0 for block 0).
  std::optional<int64_t> CopyMemo(int64_t block, TableFile& target);

  // Locks; true on success.
  bool FLock();
  bool ALock();
  bool RLock(uint32_t n);
  // n > 0: record n; -1 the oldest, -2 the newest, -3 all. A record not in the list
  // leaves error 220 as last error (not raised) and returns false.
  bool UnlockRec(int64_t n);
  bool Unlock();
  LockState Locks() const { return lockState_; }
  const std::deque<uint32_t>& LockedRecords() const { return lockedRecords_; }  // newest first
  bool LocksActive() const { return engine_->settings.sharedMode && !exclusive_; }
  // The work area holding the table, named in the text of unlock failures.
  void SetAreaNumber(int area) { areaNumber_ = area; }

 private:
  TableFile(EngineContext& engine, std::unique_ptr<platform::File> file, std::string path,
            TableHeader header, OpenOptions options);
  // Puts in place the packed table of a pack killed after its memo file was put in place.
  static bool FinishInterruptedPack(EngineContext& engine, const std::string& path);
  static bool FitRecordCount(EngineContext& engine, const platform::File& file,
                             const std::string& path, TableHeader& header);
  bool OpenMemo();
  bool Fail(int code, std::string detail);
  bool FailIo(int error, bool writing, const std::string& tag);
  // Error 212 for a record number outside the table; false.
  bool BadRecordNumber(uint32_t n, const char* tag);
  bool WriteAt(uint64_t position, const char* data, size_t size, const std::string& tag);
  uint64_t RecordPosition(uint32_t n) const {
    return header_.headerLength + static_cast<uint64_t>(n - 1) * header_.recordLength;
  }
  bool WriteRecordAt(uint32_t n, const std::string& tag);
  bool AppendShared();
  bool ReadPrologFromFile(uint8_t* prolog);
  bool WriteHeaderLocked(bool countFromFile);
  bool WriteHeader(bool countFromFile, const char* tag);
  // The header lock of shared tables (nothing to do otherwise); false after a report.
  bool LockHeader(const std::string& tag);
  bool UnlockHeader(const std::string& tag);
  // Runs work under the header lock, which is let go on every way out, also when work
  // raises; a failure of work is the one reported, never a later one of the unlock.
  bool WithHeaderLock(const std::string& tag, const std::function<bool()>& work);
  // Writes the header with count records after pending appends: the records are the
  // table's from then on; the count in memory stays the old one until the write succeeds.
  bool WriteCount(uint32_t count);
  bool TryRange(uint64_t offset, uint64_t length);
  // After a lock on the range was taken: whether the table's name still leads to this
  // file; otherwise the lock is given back and the failure reported.
  bool StillOurs(uint64_t offset, uint64_t length);
  std::string UnlockFailure() const;
  std::string LockFailure() const;
  void DropWindow() { windowCount_ = 0; }
  bool PackBeside();
  bool MoveMemoEntries(char* record, uint32_t n, MemoFile& target);
  // Writes today's date and the record count into the header's prolog.
  static void StampToday(TableHeader& header);
  bool SetExclusive(bool on);
  void ToMemory(char* data, size_t size) const;
  void ToFile(char* data, size_t size) const;

  EngineContext* engine_;
  std::unique_ptr<platform::File> file_;
  std::string path_;
  TableHeader header_;
  std::optional<MemoFile> memo_;
  bool exclusive_;
  bool readOnly_;
  TableLanguage language_;
  std::string buffer_;       // current record, memory character set
  std::string writeBuffer_;  // scratch: the record converted for the file, or being read
  uint32_t recNo_ = 0;
  ModState mod_ = ModState::Unchanged;
  LockState lockState_ = LockState::None;
  std::deque<uint32_t> lockedRecords_;
  int areaNumber_ = 0;
  // Read-ahead window for sequential reads: records windowFirst_.. in file characters.
  std::vector<char> window_;
  uint32_t windowFirst_ = 0;
  uint32_t windowCount_ = 0;
  // A run of appends (BeginAppends): records written past the count, the first one's flag.
  bool appending_ = false;
  uint32_t pending_ = 0;
  char firstFlag_ = ' ';
};

}  // namespace vrk1::dbf
