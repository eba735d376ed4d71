#include "dbf/table_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <ctime>

#include "dbf/byte_order.h"
#include "dbf/engine_files.h"
#include "util/code_pages.h"
#include "util/code_pages_in_place.h"
#include "util/oem_letters.h"
#include "util/platform/directory.h"
#include "util/strings.h"

namespace vrk1::dbf {
namespace {

constexpr size_t kWindowBytes = 128 * 1024;  // read-ahead of sequential reads

struct Today {
  int year, month, day;
};

Today CurrentDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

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
  std::unique_ptr<platform::File> file;
  const bool exclusive = options.exclusive || !engine.settings.sharedMode;
  const auto openFailed = [&](int code) -> std::optional<TableFile> {
    errors.Report(code, Oem("Fehler beim Öffnen von ") + path + " [USE/OpenDbf]");
    return std::nullopt;
  };
  if (int error = engine.files.Open(
          path, options.readOnly ? platform::File::Mode::ReadOnly : platform::File::Mode::ReadWrite,
          &file);
      error != 0) {
    return openFailed(DosCodeFromErrno(error, false));
  }
  // Exclusive and shared opens exclude each other across programs through the marker.
  const bool writeMarker = exclusive && !options.readOnly;
  if (!WaitForMarker(*file,
                     writeMarker ? platform::File::LockKind::Write : platform::File::LockKind::Read,
                     engine.settings.openWaitMs)) {
    return openFailed(code::kSharingViolation);
  }
  HeaderProblem problem;
  std::optional<TableHeader> header = ReadTableHeader(*file, path, &problem);
  if (!header) {
    errors.Report(problem.code, problem.detail);
    return std::nullopt;
  }
  if (engine.settings.fixRecordCount && header->recordLength > 0) {
    uint64_t size = 0;
    if (file->Size(&size) == 0) {
      header->recordCount =
          size > header->headerLength
              ? static_cast<uint32_t>(std::min<uint64_t>(
                    (size - header->headerLength) / header->recordLength, UINT32_MAX))
              : 0;
    }
  }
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
  std::unique_ptr<platform::File> file;
  int error = engine.files.Open(path, platform::File::Mode::Create, &file);
  if (error == 0) error = file->WriteAt(0, header.data(), header.size());
  if (error != 0) {
    errors.Report(DosCodeFromErrno(error, true),
                  "Fehler beim Schreiben von " + path + ". [CreateDbf]");
    return false;
  }
  const uint8_t version = header[layout::kVersion];
  if (!VersionHasMemo(version)) return true;
  const MemoKind kind = MemoKindFor(version, engine.settings.tableVersion);
  const size_t dot = path.rfind('.');
  const std::string memoPath =
      (dot == std::string::npos ? path : path.substr(0, dot)) + "." + MemoExtension(kind);
  return MemoFile::Create(errors, engine.files, memoPath, kind, engine.settings.memoBlockSize,
                          BaseName(path), "CreateDbf()");
}

bool TableFile::Close() {
  if (file_ == nullptr) return true;
  bool ok = UpdateHeader();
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
  const Today today = CurrentDate();
  StampProlog(header_, today.year, today.month, today.day);
  return WriteAt(0, reinterpret_cast<const char*>(header_.prolog.data()),
                 PrologWriteSize(header_.layout), "[UpdateHeader]");
}

bool TableFile::AppendShared() {
  if (!file_->WaitLock(lock_layout::kHeader, 1, platform::File::LockKind::Write)) {
    return FailIo(errno, true, "[Replace/Append/PutDbfRecord]");
  }
  std::array<uint8_t, layout::kPrologSize> onDisk{};
  bool ok = ReadPrologFromFile(onDisk.data());
  uint32_t n = 0;
  if (ok) {
    n = PrologRecordCount(header_.layout, onDisk.data()) + 1;
    ok = WriteRecordAt(n, "[Replace/Append/PutDbfRecord]");
  }
  if (ok) {
    // The header's count includes the new record only once it is complete on disk.
    const char eof = static_cast<char>(layout::kEndOfFile);
    header_.recordCount = n;
    ok = WriteAt(RecordPosition(n + 1), &eof, 1, "[Replace/Append/PutDbfRecord]") &&
         WriteHeaderLocked(false);
  }
  file_->Unlock(lock_layout::kHeader, 1);
  if (!ok) return false;
  recNo_ = n;
  return !engine_->settings.flushAfterWrite || Flush();
}

bool TableFile::DropAppendedRecords(uint32_t keep) {
  if (LocksActive() && lockState_ != LockState::Append && lockState_ != LockState::File) {
    return Fail(code::kAccessDenied,
                Oem("Datei muß gesperrt sein zum Anhängen: ") + path_ + " [APPEND]");
  }
  if (keep >= header_.recordCount) return true;
  // The count goes first: a table cut short after it still reads as whole, while a count
  // above the records left would not.
  header_.recordCount = keep;
  DropWindow();
  const char eof = static_cast<char>(layout::kEndOfFile);
  if (!WriteHeaderLocked(false)) return false;
  if (int error = file_->Truncate(RecordPosition(keep + 1) + 1); error != 0) {
    return FailIo(error, true, "[APPEND]");
  }
  if (!WriteAt(RecordPosition(keep + 1), &eof, 1, "[APPEND]")) return false;
  if (recNo_ > keep) recNo_ = keep;
  return Flush();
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
  bool ok = true;
  if (LocksActive()) {
    if (!file_->WaitLock(lock_layout::kHeader, 1, platform::File::LockKind::Write)) {
      return FailIo(errno, true, "[UpdateHeader]");
    }
    ok = WriteHeaderLocked(true);
    file_->Unlock(lock_layout::kHeader, 1);
  } else {
    ok = WriteHeaderLocked(false);
  }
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
  if (!memo_) {
    Fail(code::kMemoBadOperation, " No Memo Field [GetMemo]");
    return std::nullopt;
  }
  std::optional<std::string> text = memo_->Read(block, recNo_);
  if (text) ToMemory(text->data(), text->size());
  return text;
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
