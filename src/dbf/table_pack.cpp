// Packing: removing deleted records in place and rebuilding the memo file with the
// entries that live records still reference.

#include "dbf/engine_files.h"
#include "dbf/table_file.h"
#include "util/code_pages.h"

namespace vrk1::dbf {

bool TableFile::SetExclusive(bool on) {
  const auto kind = on ? platform::File::LockKind::Write : platform::File::LockKind::Read;
  if (!WaitForMarker(*file_, kind, engine_->settings.openWaitMs)) return false;
  exclusive_ = on;
  return true;
}

bool TableFile::Pack() {
  if (!Unlock()) return false;
  const bool wasShared = !exclusive_;
  if (wasShared && !SetExclusive(true)) {
    return Fail(code::kExclusiveRequired, "PACK " + path_ + " [Pack]");
  }
  EngineSettings& settings = engine_->settings;
  const bool flushAfterWrite = settings.flushAfterWrite;
  settings.flushAfterWrite = false;
  bool ok = PackRecords() && (!memo_ || PackMemo());
  settings.flushAfterWrite = flushAfterWrite;
  if (ok) {
    if (header_.recordCount == 0) {
      BlankBuffer();
      recNo_ = 0;
    } else {
      ok = ReadRecord(1);
    }
  }
  if (wasShared && !SetExclusive(false)) {
    return Fail(code::kSharingViolation,
                Oem("Datenbank kann nicht Sharable wiedergeöffnet werden. ") + path_ + " [Pack]");
  }
  return ok;
}

// Moves every live record down over the deleted ones, keeping their order, a window of
// records at a time: the write position never passes the records not yet read.
bool TableFile::PackRecords() {
  ProgressPopup progress(engine_->popups, "PACK " + path_);
  const uint32_t length = header_.recordLength;
  const uint32_t count = header_.recordCount;
  const uint32_t perWindow = std::max<uint32_t>(1, 128 * 1024 / length);
  const uint32_t perStep = std::max<uint32_t>(1, count / ProgressBar100::kFull);
  std::vector<char> chunk;
  std::vector<char> kept;
  uint32_t written = 0;
  for (uint32_t first = 1; first <= count; first += perWindow) {
    const uint32_t n = std::min(perWindow, count - first + 1);
    chunk.resize(static_cast<size_t>(n) * length);
    size_t got = 0;
    if (int error = file_->ReadAt(RecordPosition(first), chunk.data(), chunk.size(), &got);
        error != 0) {
      return FailIo(error, false, "[Pack]");
    }
    if (got < chunk.size()) return Fail(code::kUnexpectedEof, "Datei:  " + path_ + " [Pack]");
    kept.clear();
    for (uint32_t i = 0; i < n; ++i) {
      const char* record = chunk.data() + static_cast<size_t>(i) * length;
      if (record[0] != layout::kDeleted) kept.insert(kept.end(), record, record + length);
      if ((first + i) % perStep == 0) progress.Step();
    }
    const bool inPlace = written + 1 == first && kept.size() == chunk.size();
    if (!kept.empty() && !inPlace &&
        !WriteAt(RecordPosition(written + 1), kept.data(), kept.size(), "[Pack]")) {
      return false;
    }
    written += static_cast<uint32_t>(kept.size() / length);
  }
  if (int error = file_->Truncate(RecordPosition(written + 1)); error != 0) {
    return FailIo(error, true, "[Pack]");
  }
  DropWindow();
  header_.recordCount = written;
  mod_ = ModState::Appended;  // the header update writes count, date and end marker
  return UpdateHeader();
}

// Copies each entry a record references into a fresh memo file and puts it in place of
// the old one; only then are the records renumbered, so a failure on the way leaves the
// table and its old memo file as they were.
bool TableFile::PackMemo() {
  struct Renumber {
    uint32_t record;
    uint32_t field;
    int64_t block;
  };
  const std::string memoPath = memo_->Path();
  const std::string packPath = memoPath + ".pack";
  ErrorReporter& errors = engine_->errors;
  const RecordCodec codec = Codec();
  FieldValue value;
  std::vector<Renumber> renumbered;
  bool ok = false;
  {
    const ScopedReporting quiet(errors, false);
    ok = MemoFile::Create(errors, engine_->files, packPath, memo_->Kind(), memo_->BlockSize(),
                          BaseName(path_), "PackMemofile");
    if (ok) {
      // Closed at the end of this block, before it is renamed.
      std::optional<MemoFile> target = MemoFile::Open(errors, engine_->files, packPath,
                                                      memo_->Kind(), memo_->BlockSize(), false);
      ok = target.has_value();
      for (uint32_t n = 1; ok && n <= header_.recordCount; ++n) {
        ok = ReadRecord(n, ReadMode::Sequential);
        for (size_t f = 0; ok && f < header_.fields.size(); ++f) {
          if (header_.fields[f].type != 'M') continue;
          codec.UnpackField(buffer_.data(), f, value);
          if (value.integer == 0) continue;
          std::optional<std::string> text = memo_->Read(value.integer, n);
          std::optional<int64_t> block = text ? target->Append(*text) : std::nullopt;
          ok = block.has_value();
          if (ok) renumbered.push_back({n, static_cast<uint32_t>(f), *block});
        }
      }
    }
    const int renamed = ok ? engine_->files.Rename(packPath, memoPath) : 0;
    if (renamed != 0) {
      errors.SetQuietly(DosCodeFromErrno(renamed, true), "Datei:  " + memoPath + " [PackMemofile]");
      ok = false;
    }
  }
  if (!ok) {
    (void)engine_->files.Remove(packPath);
    const int code =
        errors.LastError() == code::kMediumFull ? code::kMemoPackSpace : errors.LastError();
    return Fail(code, errors.FetchErrorDetail());
  }
  memo_ = MemoFile::Open(errors, engine_->files, memoPath, memo_->Kind(), memo_->BlockSize(),
                         readOnly_);
  if (!memo_) return false;
  for (const Renumber& r : renumbered) {
    if (!ReadRecord(r.record)) return false;
    value.integer = r.block;
    codec.PackField(value, r.field, buffer_.data());
    if (!WriteRecordAt(r.record, "[PackMemofile]")) return false;
  }
  return true;
}

}  // namespace vrk1::dbf
