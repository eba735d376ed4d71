// Appending records to a table: one at a time under the header lock when the table is
// shared, or many as pending records that one header write makes the table's.
#include <array>

#include "dbf/table_file.h"
#include "util/code_pages.h"
#include "util/scope_exit.h"

namespace vrk1::dbf {

bool TableFile::AppendShared() {
  const char* tag = "[Replace/Append/PutDbfRecord]";
  uint32_t n = 0;
  const bool ok = WithHeaderLock(tag, [&] {
    std::array<uint8_t, layout::kPrologSize> onDisk{};
    if (!ReadPrologFromFile(onDisk.data())) return false;
    // The count as other programs left it decides whether one more record fits.
    header_.recordCount = PrologRecordCount(header_.layout, onDisk.data());
    n = header_.recordCount + 1;
    if (!RoomFor(1) || !WriteRecordAt(n, tag)) return false;
    // The header's count includes the new record only once it is complete on disk.
    const char eof = static_cast<char>(layout::kEndOfFile);
    header_.recordCount = n;
    return WriteAt(RecordPosition(n + 1), &eof, 1, tag) && WriteHeaderLocked(false);
  });
  if (!ok) return false;
  recNo_ = n;
  return !engine_->settings.flushAfterWrite || Flush();
}

bool TableFile::RoomFor(uint64_t count) {
  const uint64_t size = RecordPosition(1) +
                        (uint64_t{header_.recordCount} + pending_ + count) * header_.recordLength +
                        1;  // the end mark
  if (size <= kMaxTableFileBytes) return true;
  const std::string records = count == 1 ? Oem("einem weiteren Datensatz")
                                         : std::to_string(count) + Oem(" weiteren Datensätzen");
  return Fail(code::kOutOfRange, "Tabelle " + path_ + Oem(" würde mit ") + records + " " +
                                     std::to_string(size) +
                                     Oem(" Bytes groß; eine dBASE-Tabelle darf höchstens ") +
                                     std::to_string(kMaxTableFileBytes) +
                                     Oem(" Bytes haben (2 GB). Nichts angefügt. [APPEND]"));
}

bool TableFile::BeginAppends() {
  if (LocksActive() && lockState_ != LockState::Append && lockState_ != LockState::File) {
    return Fail(code::kAccessDenied,
                Oem("Datei muß gesperrt sein zum Anhängen: ") + path_ + " [APPEND]");
  }
  if (!RefreshRecordCount()) return false;
  pending_ = 0;
  // The end mark where the first new record goes stays until the commit: readers that
  // read up to the end mark, not the count, then see no record before it is counted.
  // What a killed run left behind it goes first.
  const char eof = static_cast<char>(layout::kEndOfFile);
  const uint64_t end = RecordPosition(header_.recordCount + 1);
  if (int error = file_->Truncate(end + 1); error != 0) return FailIo(error, true, "[APPEND]");
  if (!WriteAt(end, &eof, 1, "[APPEND]")) return false;
  appending_ = true;
  return true;
}

bool TableFile::AppendPending() {
  const uint64_t count = uint64_t{header_.recordCount} + pending_;
  if (header_.layout == Layout::Old ? count >= 0xFFFF : count >= UINT32_MAX) {
    return Fail(code::kOutOfRange, "Datei:  " + path_ + " [Replace/Append/PutDbfRecord]");
  }
  if (!RoomFor(1)) return false;
  writeBuffer_ = buffer_;
  ToFile(writeBuffer_.data() + 1, writeBuffer_.size() - 1);
  const auto n = static_cast<uint32_t>(count + 1);
  const size_t from = pending_ == 0 ? 1 : 0;  // the first record's flag comes with the commit
  if (pending_ == 0) firstFlag_ = writeBuffer_[0];
  if (!WriteAt(RecordPosition(n) + from, writeBuffer_.data() + from, writeBuffer_.size() - from,
               "[Replace/Append/PutDbfRecord]")) {
    return false;
  }
  ++pending_;
  return true;
}

bool TableFile::CommitAppends() {
  if (pending_ == 0) {
    appending_ = false;
    return true;
  }
  const uint32_t first = header_.recordCount + 1;
  const uint32_t count = header_.recordCount + pending_;
  const char eof = static_cast<char>(layout::kEndOfFile);
  // The header lock first: the first record's flag and the count then follow each other
  // at once, so the moment in which end-mark readers and the count disagree stays one.
  return WithHeaderLock("[APPEND]",
                        [&] {
                          if (!WriteAt(RecordPosition(count + 1), &eof, 1, "[APPEND]") ||
                              !WriteAt(RecordPosition(first), &firstFlag_, 1, "[APPEND]")) {
                            return false;
                          }
                          return WriteCount(count);
                        }) &&
         Flush();
}

bool TableFile::WriteCount(uint32_t count) {
  // The count, with the date, in one write: the records are the table's from here on.
  // Until it succeeds the count stays the old one, also when a failure is raised.
  const uint32_t old = header_.recordCount;
  ScopeExit keepOldCount([this, old] { header_.recordCount = old; });
  header_.recordCount = count;
  if (!WriteHeaderLocked(false)) return false;
  keepOldCount.Release();
  // Written, the records are the table's, whatever becomes of the lock.
  appending_ = false;
  pending_ = 0;
  recNo_ = count;
  return true;
}

bool TableFile::AbandonAppends() {
  appending_ = false;
  pending_ = 0;
  // The end mark goes back first: cut short only later, the records behind it are
  // already out of every reader's sight.
  const char eof = static_cast<char>(layout::kEndOfFile);
  const uint64_t end = RecordPosition(header_.recordCount + 1);
  if (!WriteAt(end, &eof, 1, "[APPEND]")) return false;
  if (int error = file_->Truncate(end + 1); error != 0) return FailIo(error, true, "[APPEND]");
  return true;
}

}  // namespace vrk1::dbf
