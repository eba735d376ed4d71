#include "dbf/table_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

#include "dbf/byte_order.h"
#include "dbf/engine_files.h"
#include "util/code_pages.h"
#include "util/code_pages_in_place.h"
#include "util/platform/clock.h"
#include "util/platform/directory.h"
#include "util/platform/oem_letters.h"
#include "util/platform/replacement.h"
#include "util/scope_exit.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

constexpr size_t kWindowBytes = 128 * 1024;  // read-ahead of sequential reads
// Times an open finds the table replaced while it waited before it gives up: each time
// another pack ended in that moment.
constexpr int kReplacedOpenAttempts = 20;

struct Today {
  int year, month, day;
};

Today CurrentDate() {
  const std::tm local = platform::SystemClock().LocalNow();
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

// The records the file holds whole decide: a count the file cannot hold is damage, never
// a reason to look for disk space later. A count one above them is tolerated (a copy or
// a writer cut short inside the last record): the table reads the records that are whole,
// as every reader that follows the file does. Bytes past the counted records (records a
// stopped append wrote before it could count them) are not part of the table.
bool TableFile::FitRecordCount(EngineContext& engine, const platform::File& file,
                               const std::string& path, TableHeader& header) {
  uint64_t size = 0;
  if (header.recordLength == 0 || file.Size(&size) != 0) return true;
  const uint64_t whole =
      size > header.headerLength ? (size - header.headerLength) / header.recordLength : 0;
  const uint32_t fit = static_cast<uint32_t>(std::min<uint64_t>(whole, UINT32_MAX));
  if (engine.settings.fixRecordCount) {
    header.recordCount = fit;
  } else if (whole < header.recordCount) {
    if (header.recordCount - whole > 1) {
      engine.errors.Report(code::kNotDbase,
                           path + Oem(" ist beschädigt (") + std::to_string(header.recordCount) +
                               Oem(" Datensätze zu ") + std::to_string(header.recordLength) +
                               Oem(" Bytes passen nicht in ") + std::to_string(size) +
                               " Bytes) [USE/OpenDbf]");
      return false;
    }
    header.recordCount = fit;
  }
  return true;
}

TableFile::TableFile(EngineContext& engine, std::unique_ptr<platform::File> file, std::string path,
                     TableHeader header, OpenOptions options)
    : engine_(&engine),
      file_(std::move(file)),
      path_(std::move(path)),
      header_(std::move(header)),
      exclusive_(options.exclusive || !engine.settings.sharedMode),
      readOnly_(options.readOnly),
      language_(options.language),
      buffer_(header_.recordLength, ' ') {}

TableFile::~TableFile() {
  if (file_ == nullptr) return;
  const ScopedReporting quiet(engine_->errors, false);
  (void)Close();
}

std::optional<TableFile> TableFile::Open(EngineContext& engine, std::string_view name,
                                         OpenOptions options) {
  const std::string path =
      platform::FindIgnoringCase(engine.files, WithDefaultExtension(std::string(name), ".dbf"));
  ErrorReporter& errors = engine.errors;
  if (!FinishInterruptedPack(engine, path)) return std::nullopt;
  std::unique_ptr<platform::File> file;
  const bool exclusive = options.exclusive || !engine.settings.sharedMode;
  const auto openFailed = [&](int code) -> std::optional<TableFile> {
    errors.Report(code, Oem("Fehler beim Öffnen von ") + path + " [USE/OpenDbf]");
    return std::nullopt;
  };
  // Exclusive and shared opens exclude each other across programs through the marker.
  const bool writeMarker = exclusive && !options.readOnly;
  const auto markerKind =
      writeMarker ? platform::File::LockKind::Write : platform::File::LockKind::Read;
  // A pack puts its new file in the table's place while it holds the old one exclusive:
  // an open that waited for the old one's marker meanwhile holds a file nobody reads any
  // more, and whatever it wrote there would be lost. It opens the name again.
  for (int attempt = 1;; ++attempt) {
    if (int error = engine.files.Open(
            path,
            options.readOnly ? platform::File::Mode::ReadOnly : platform::File::Mode::ReadWrite,
            &file);
        error != 0) {
      return openFailed(DosCodeFromErrno(error, false));
    }
    if (const platform::LockResult marker =
            WaitForMarker(*file, markerKind, engine.settings.openWaitMs);
        !marker.Taken()) {
      return openFailed(marker.Busy() ? code::kSharingViolation
                                      : DosCodeFromErrno(marker.Error(), false));
    }
    if (platform::StillNamed(engine.files, *file, path)) break;
    if (attempt == kReplacedOpenAttempts) return openFailed(code::kSharingViolation);
  }
  HeaderProblem problem;
  std::optional<TableHeader> header = ReadTableHeader(*file, path, &problem);
  if (!header) {
    errors.Report(problem.code, problem.detail);
    return std::nullopt;
  }
  if (!FitRecordCount(engine, *file, path, *header)) return std::nullopt;
  file->MapForReading();
  TableFile table(engine, std::move(file), path, std::move(*header), options);
  table.exclusive_ = exclusive;
  if (table.HasMemo() && !table.OpenMemo()) {
    table.file_.reset();  // a failed open leaves nothing behind to update
    return std::nullopt;
  }
  table.recNo_ = table.header_.recordCount == 0 ? 0 : 1;
  return table;
}

bool TableFile::OpenMemo() {
  const MemoKind kind = MemoKindFor(header_.version, engine_->settings.tableVersion);
  const size_t dot = path_.rfind('.');
  const std::string stem = dot == std::string::npos ? path_ : path_.substr(0, dot);
  const std::string memoPath =
      platform::FindIgnoringCase(engine_->files, stem + "." + MemoExtension(kind));
  memo_ = MemoFile::Open(engine_->errors, engine_->files, memoPath, kind,
                         engine_->settings.memoBlockSize, readOnly_);
  return memo_.has_value();
}

bool TableFile::Create(EngineContext& engine, std::string_view name,
                       const std::vector<FieldSpec>& fields) {
  const std::string path = WithDefaultExtension(std::string(name), ".dbf");
  ErrorReporter& errors = engine.errors;
  HeaderProblem problem;
  std::optional<std::vector<uint8_t>> bytes =
      BuildTableHeader(fields, engine.settings.tableVersion, &problem);
  if (!bytes) {
    errors.Report(problem.code, problem.detail);
    return false;
  }
  // A new table is written closed: dated header with 0 records, then the end marker.
  const Today today = CurrentDate();
  std::vector<uint8_t>& header = *bytes;
  header[layout::kYear] = static_cast<uint8_t>(today.year - 1900);
  header[layout::kMonth] = static_cast<uint8_t>(today.month);
  header[layout::kDay] = static_cast<uint8_t>(today.day);
  header.push_back(layout::kEndOfFile);
  const uint8_t version = header[layout::kVersion];
  const auto createMemo = [&] {
    if (!VersionHasMemo(version)) return true;
    const MemoKind kind = MemoKindFor(version, engine.settings.tableVersion);
    const size_t dot = path.rfind('.');
    const std::string memoPath =
        (dot == std::string::npos ? path : path.substr(0, dot)) + "." + MemoExtension(kind);
    return MemoFile::Create(errors, engine.files, memoPath, kind, engine.settings.memoBlockSize,
                            BaseName(path), "CreateDbf()");
  };
  // Each file is written beside and renamed. A new table comes after its memo file, so it
  // is never there without it; a table replaced (vrk1dbf create --force) comes first, as
  // the new empty table reads whole beside the old memo file too.
  const bool replacing = engine.files.Exists(path);
  if (!replacing && !createMemo()) return false;
  platform::Replacement file;
  int error = file.Begin(engine.files, path, platform::Replacement::Links::Follow);
  if (error == 0) error = file.Written().WriteAt(0, header.data(), header.size());
  if (error == 0) error = file.Commit(platform::Replacement::Sync::Yes);
  if (error != 0) {
    errors.Report(DosCodeFromErrno(error, true),
                  "Fehler beim Schreiben von " + path + ". [CreateDbf]");
    return false;
  }
  return !replacing || createMemo();
}

bool TableFile::Close() {
  if (file_ == nullptr) return true;
  // A run of appends not committed adds nothing.
  bool ok = !appending_ || AbandonAppends();
  ok = UpdateHeader() && ok;
  if (lockState_ != LockState::None) ok = Unlock() && ok;
  file_.reset();
  memo_.reset();
  recNo_ = 0;
  return ok;
}

bool TableFile::Fail(int code, std::string detail) {
  engine_->errors.Report(code, std::move(detail));
  return false;
}

bool TableFile::FailIo(int error, bool writing, const std::string& tag) {
  return Fail(DosCodeFromErrno(error, writing), "Datei:  " + path_ + " " + tag);
}

int TableFile::FieldNo(std::string_view name) const {
  name = TrimLeftView(name).substr(0, layout::kMaxNameLength);
  for (size_t i = 0; i < header_.fields.size(); ++i) {
    if (SameOemIgnoringCase(header_.fields[i].name, name)) return static_cast<int>(i + 1);
  }
  return 0;
}

void TableFile::ToMemory(char* data, size_t size) const {
  if (language_ == TableLanguage::Oem) OemToAnsiInPlace(data, size);
}

void TableFile::ToFile(char* data, size_t size) const {
  if (language_ == TableLanguage::Oem) AnsiToOemInPlace(data, size);
}

void TableFile::BlankBuffer() {
  buffer_.assign(header_.recordLength, ' ');
}

bool TableFile::BadRecordNumber(uint32_t n, const char* tag) {
  return Fail(code::kOutOfRange,
              Oem("Ungültige Datensatznr. = ") + std::to_string(n) + " (" + path_ + ")  " + tag);
}

bool TableFile::ReadRecord(uint32_t n, ReadMode mode) {
  const uint32_t length = header_.recordLength;
  if (n < 1 || n > header_.recordCount) {
    return BadRecordNumber(n, "[GetDbfRecord]");
  }
  const bool inWindow = n >= windowFirst_ && n < windowFirst_ + windowCount_;
  // Only a walk in record order fills a window: a walk in index order jumps, and each
  // jump would copy a window for one record. A mapped record is copied once, straight:
  // a window would copy it twice (and, in an order that runs through the file several
  // times, copy the same windows again and again).
  const bool mapped = file_->Maps(RecordPosition(n), length);
  if (mode == ReadMode::Sequential && !mapped && (inWindow || n == recNo_ + 1)) {
    if (!inWindow) {
      const uint32_t wanted =
          std::min<uint32_t>(std::max<uint32_t>(1, static_cast<uint32_t>(kWindowBytes / length)),
                             header_.recordCount - n + 1);
      window_.resize(static_cast<size_t>(wanted) * length);
      size_t got = 0;
      windowCount_ = 0;
      if (int error = file_->ReadAt(RecordPosition(n), window_.data(), window_.size(), &got);
          error != 0) {
        return FailIo(error, false, " [GetDbfRecord]");
      }
      windowFirst_ = n;
      windowCount_ = static_cast<uint32_t>(got / length);
      if (windowCount_ == 0) {
        return Fail(code::kUnexpectedEof, "Datei:  " + path_ + "  [GetDbfRecord]");
      }
    }
    buffer_.assign(window_.data() + static_cast<size_t>(n - windowFirst_) * length, length);
  } else {
    // Read beside the buffer: a failed read leaves the current record as it was.
    writeBuffer_.resize(length);
    size_t got = 0;
    if (int error = file_->ReadAt(RecordPosition(n), writeBuffer_.data(), length, &got);
        error != 0) {
      return FailIo(error, false, " [GetDbfRecord]");
    }
    if (got < length) {
      return Fail(code::kUnexpectedEof, "Datei:  " + path_ + "  [GetDbfRecord]");
    }
    buffer_.swap(writeBuffer_);
  }
  ToMemory(buffer_.data() + 1, length - 1);
  recNo_ = n;
  return true;
}

bool TableFile::ReadDeletedMark(uint32_t n, bool* deleted) {
  if (n < 1 || n > header_.recordCount) {
    return BadRecordNumber(n, "[GetDbfRecord]");
  }
  char mark = ' ';
  size_t got = 0;
  if (int error = file_->ReadAt(RecordPosition(n), &mark, 1, &got); error != 0) {
    return FailIo(error, false, " [GetDbfRecord]");
  }
  if (got < 1) return Fail(code::kUnexpectedEof, "Datei:  " + path_ + "  [GetDbfRecord]");
  *deleted = mark == layout::kDeleted;
  return true;
}

bool TableFile::WriteAt(uint64_t position, const char* data, size_t size, const std::string& tag) {
  DropWindow();
  if (int error = file_->WriteAt(position, data, size); error != 0) {
    return FailIo(error, true, tag);
  }
  return true;
}

bool TableFile::WriteRecordAt(uint32_t n, const std::string& tag) {
  writeBuffer_ = buffer_;
  ToFile(writeBuffer_.data() + 1, writeBuffer_.size() - 1);
  return WriteAt(RecordPosition(n), writeBuffer_.data(), writeBuffer_.size(), tag);
}

bool TableFile::WriteRecord(uint32_t n) {
  if (n > header_.recordCount) return AppendRecord();
  if (n < 1) {
    return BadRecordNumber(n, "[Replace/Append/PutDbfRecord]");
  }
  if (!WriteRecordAt(n, "[Replace/Append/PutDbfRecord]")) return false;
  if (mod_ == ModState::Unchanged) mod_ = ModState::Rewritten;
  recNo_ = n;
  return !engine_->settings.flushAfterWrite || Flush();
}

bool TableFile::AppendRecord() {
  if (LocksActive() && lockState_ != LockState::Append && lockState_ != LockState::File) {
    return Fail(code::kAccessDenied,
                Oem("Datei muß gesperrt sein zum Anhängen: ") + path_ + " [APPEND]");
  }
  if (header_.layout == Layout::Old && header_.recordCount >= 0xFFFF) {
    // The old layout counts in 16 bits; one more record would wrap the count to zero.
    return Fail(code::kOutOfRange, "Datei:  " + path_ + " [Replace/Append/PutDbfRecord]");
  }
  if (LocksActive()) return AppendShared();
  if (!RoomFor(1)) return false;
  const uint32_t n = header_.recordCount + 1;
  if (!WriteRecordAt(n, "[Replace/Append/PutDbfRecord]")) return false;
  header_.recordCount = n;
  mod_ = ModState::Appended;
  recNo_ = n;
  return !engine_->settings.flushAfterWrite || UpdateHeader();
}

bool TableFile::ReadPrologFromFile(uint8_t* prolog) {
  size_t got = 0;
  const size_t size = PrologWriteSize(header_.layout) == layout::kOldPrologSize
                          ? layout::kOldPrologSize
                          : layout::kPrologSize;
  if (int error = file_->ReadAt(0, prolog, size, &got); error != 0 || got < size) {
    return FailIo(error != 0 ? error : EIO, false, "[UpdateHeader]");
  }
  return true;
}

bool TableFile::RefreshRecordCount() {
  std::array<uint8_t, layout::kPrologSize> prolog{};
  if (!ReadPrologFromFile(prolog.data())) return false;
  header_.recordCount = PrologRecordCount(header_.layout, prolog.data());
  DropWindow();
  return true;
}

void TableFile::StampToday(TableHeader& header) {
  const Today today = CurrentDate();
  StampProlog(header, today.year, today.month, today.day);
}

// Writes the prolog with today's date. Bytes 16..27 are taken from the file as other
// writers left them; a shared table takes its record count from the file too, because
// only appends change it and they write it at once under the header lock.
bool TableFile::WriteHeaderLocked(bool countFromFile) {
  std::array<uint8_t, layout::kPrologSize> onDisk{};
  if (!ReadPrologFromFile(onDisk.data())) return false;
  if (header_.layout != Layout::Old) {
    std::copy(onDisk.begin() + layout::kKeptBegin, onDisk.begin() + layout::kKeptEnd,
              header_.prolog.begin() + layout::kKeptBegin);
  }
  if (countFromFile) header_.recordCount = PrologRecordCount(header_.layout, onDisk.data());
  StampToday(header_);
  const size_t size = PrologWriteSize(header_.layout);
  DropWindow();
  if (int error = file_->WriteAt(0, header_.prolog.data(), size); error != 0) {
    // A header written in part could count records that are not there: the bytes found
    // go back (they overwrite bytes in place, which needs no room on the disk).
    (void)file_->WriteAt(0, onDisk.data(), size);
    return FailIo(error, true, "[UpdateHeader]");
  }
  return true;
}

// In shared mode under the header lock, where a shared table takes its count from the file
// when countFromFile is set.
bool TableFile::WriteHeader(bool countFromFile, const char* tag) {
  return WithHeaderLock(tag, [&] { return WriteHeaderLocked(countFromFile && LocksActive()); });
}

bool TableFile::LockHeader(const std::string& tag) {
  if (!LocksActive()) return true;
  if (const platform::LockResult lock =
          file_->WaitLock(lock_layout::kHeader, 1, platform::File::LockKind::Write);
      !lock.Taken()) {
    return FailIo(lock.Error(), true, tag);
  }
  return true;
}

bool TableFile::UnlockHeader(const std::string& tag) {
  if (!LocksActive()) return true;
  if (const int error = file_->Unlock(lock_layout::kHeader, 1); error != 0) {
    return FailIo(error, true, tag);
  }
  return true;
}

bool TableFile::WithHeaderLock(const std::string& tag, const std::function<bool()>& work) {
  if (!LockHeader(tag)) return false;
  ScopeExit letGo([this] {
    if (LocksActive()) (void)file_->Unlock(lock_layout::kHeader, 1);
  });
  if (!work()) return false;
  letGo.Release();
  return UnlockHeader(tag);
}

bool TableFile::WriteDeletionFlag(uint32_t n, bool deleted) {
  buffer_[0] = deleted ? layout::kDeleted : layout::kLive;
  if (n > header_.recordCount) return AppendRecord();
  if (n < 1) {
    return BadRecordNumber(n, "[DeleteRec/RecallRec]");
  }
  if (!WriteAt(RecordPosition(n), buffer_.data(), 1, "[DeleteRec/RecallRec]")) return false;
  if (mod_ == ModState::Unchanged) mod_ = ModState::Rewritten;
  return true;
}

bool TableFile::UpdateHeader() {
  if (mod_ == ModState::Unchanged) return true;
  bool ok = WriteHeader(true, "[UpdateHeader]");
  if (ok && mod_ == ModState::Appended) {
    const char eof = static_cast<char>(layout::kEndOfFile);
    ok = WriteAt(RecordPosition(header_.recordCount + 1), &eof, 1, "[UpdateHeader]");
  }
  if (!ok) return false;
  mod_ = ModState::Unchanged;
  return Flush();
}

bool TableFile::Flush() {
  if (int error = file_->Sync(); error != 0) return FailIo(error, true, "[FlushFile]");
  return true;
}

std::optional<std::string> TableFile::ReadMemo(int64_t block) {
  std::string text;
  if (!ReadMemoInPieces(block, [&](std::string_view piece) {
        text += piece;
        return true;
      })) {
    return std::nullopt;
  }
  return text;
}

bool TableFile::ReadMemoInPieces(int64_t block,
                                 const std::function<bool(std::string_view)>& piece) {
  if (!memo_) return Fail(code::kMemoBadOperation, " No Memo Field [GetMemo]");
  std::string converted;
  return memo_->ReadInPieces(block, recNo_, [&](std::string_view stored) {
    converted.assign(stored);
    ToMemory(converted.data(), converted.size());
    return piece(converted);
  });
}

std::optional<int64_t> TableFile::AppendMemo(std::string_view text) {
  if (!memo_) {
    Fail(code::kMemoBadOperation, " No Memo Field [AddMemo]");
    return std::nullopt;
  }
  std::string stored(text);
  ToFile(stored.data(), stored.size());
  return memo_->Append(stored);
}

std::optional<int64_t> TableFile::CopyMemo(int64_t block, TableFile& target) {
  if (!memo_ || !target.memo_) {
    Fail(code::kMemoBadOperation, " No Memo Field [AppendFrom/CopyTo]");
    return std::nullopt;
  }
  if (block == 0) return 0;
  std::optional<std::string> text = memo_->Read(block, recNo_);
  if (!text) return std::nullopt;
  return target.memo_->Append(*text);
}

}  // namespace vrk1::dbf
