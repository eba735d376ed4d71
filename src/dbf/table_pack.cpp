// Packing: the live records, and the memo entries they reference, are written into new
// files beside the table and its memo file, which then take their places by rename. A
// failure or a kill on the way leaves the old files as they were; the table file stays
// one whole table at every moment.
//
// With a memo file two renames put the files in place, the memo file first. Their
// temporary names are fixed (a hash of the table's name), so that the next open of a
// table whose pack was killed between the two renames finds the packed table that belongs
// to the new memo file and puts it in place; while the new memo file is not yet in place
// the old pair stands and the new files are removed.

#include <cerrno>
#include <cstdio>

#include "dbf/engine_files.h"
#include "dbf/table_file.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/replacement.h"

namespace vrk1::dbf {

using platform::Replacement;

namespace {

// The name ".vrk1-pack-KIND-XXXXXXXX.tmp": 27 bytes, so it fits wherever the table's name fits.
// FNV-1a, the same in every build of the program.
std::string PackName(const std::string& tablePath, const char* kind) {
  uint32_t hash = 2166136261u;
  for (const char c : BaseName(tablePath)) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return std::string(".vrk1-pack-") + kind + "-" + hex + ".tmp";
}

}  // namespace

bool TableFile::FinishInterruptedPack(EngineContext& engine, const std::string& path) {
  platform::FileSystem& files = engine.files;
  const std::string folder = platform::FolderOf(path);
  const std::string packed = platform::JoinPath(folder, PackName(path, "dbf"));
  const std::string memo = platform::JoinPath(folder, PackName(path, "dbt"));
  if (!files.Exists(packed)) return true;
  if (!Replacement::Abandoned(files, packed)) return true;  // a pack at work
  if (files.Exists(memo)) {
    // The old memo file is still in place: so is the old table.
    if (Replacement::Abandoned(files, memo)) (void)files.Remove(memo);
    (void)files.Remove(packed);
    return true;
  }
  if (int error = files.Rename(packed, files.LinkedFile(path)); error != 0) {
    engine.errors.Report(DosCodeFromErrno(error, true), "Datei:  " + path + " [Pack]");
    return false;
  }
  return true;
}

bool TableFile::SetExclusive(bool on) {
  const auto kind = on ? platform::File::LockKind::Write : platform::File::LockKind::Read;
  if (!WaitForMarker(*file_, kind, engine_->settings.openWaitMs).Taken()) return false;
  exclusive_ = on;
  return true;
}

bool TableFile::Pack() {
  if (readOnly_) return FailIo(EACCES, true, "[Pack]");
  if (!Unlock()) return false;
  const bool wasShared = !exclusive_;
  if (wasShared && !SetExclusive(true)) {
    return Fail(code::kExclusiveRequired, "PACK " + path_ + " [Pack]");
  }
  EngineSettings& settings = engine_->settings;
  const bool flushAfterWrite = settings.flushAfterWrite;
  settings.flushAfterWrite = false;
  bool ok = UpdateHeader() && PackBeside();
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

// Copies the memo entries a raw record references into target and writes their new
// block numbers into the record.
bool TableFile::MoveMemoEntries(char* record, uint32_t n, MemoFile& target) {
  const RecordCodec codec = Codec();
  FieldValue value;
  for (size_t f = 0; f < header_.fields.size(); ++f) {
    if (header_.fields[f].type != 'M') continue;
    codec.UnpackField(record, f, value);
    if (value.integer == 0) continue;
    std::optional<std::string> text = memo_->Read(value.integer, n);
    std::optional<int64_t> block = text ? target.Append(*text) : std::nullopt;
    if (!block) return false;
    value.integer = *block;
    codec.PackField(value, f, record);
  }
  return true;
}

bool TableFile::PackBeside() {
  ProgressPopup progress(engine_->popups, "PACK " + path_);
  platform::FileSystem& files = engine_->files;
  const uint32_t length = header_.recordLength;
  const uint32_t count = header_.recordCount;
  const auto failed = [&](int error) { return FailIo(error, true, "[Pack]"); };

  // The memo file's new file is made before the table's and removed after it, so a packed
  // table found without its memo file's new file beside it belongs to the memo file in
  // place (FinishInterruptedPack).
  Replacement memoFile;
  Replacement table;
  std::optional<MemoFile> memoTarget;
  if (memo_) {
    if (int error = memoFile.Begin(files, memo_->Path(), Replacement::Links::Follow,
                                   PackName(path_, "dbt"));
        error != 0) {
      return failed(error);
    }
    const std::vector<uint8_t> empty =
        MemoFile::EmptyHeader(memo_->Kind(), memo_->BlockSize(), BaseName(path_));
    if (int error = memoFile.Written().WriteAt(0, empty.data(), empty.size()); error != 0) {
      return failed(error);
    }
    memoTarget = MemoFile::Open(engine_->errors, files, memoFile.TemporaryPath(), memo_->Kind(),
                                memo_->BlockSize(), false);
    if (!memoTarget) return false;
  }
  const std::string fixedName = memo_ ? PackName(path_, "dbf") : std::string();
  if (int error = table.Begin(files, path_, Replacement::Links::Follow, fixedName); error != 0) {
    return failed(error);
  }
  platform::File& out = table.Written();
  // The header as it stands (field descriptors, language driver); count and date follow.
  std::vector<char> head(header_.headerLength);
  size_t got = 0;
  if (int error = file_->ReadAt(0, head.data(), head.size(), &got); error != 0) {
    return FailIo(error, false, "[Pack]");
  }
  if (got < head.size()) return Fail(code::kUnexpectedEof, "Datei:  " + path_ + " [Pack]");
  if (int error = out.WriteAt(0, head.data(), head.size()); error != 0) return failed(error);

  const uint32_t perWindow = std::max<uint32_t>(1, 128 * 1024 / length);
  const uint32_t perStep = std::max<uint32_t>(1, count / ProgressBar100::kFull);
  std::vector<char> chunk;
  std::vector<char> kept;
  uint32_t written = 0;
  for (uint32_t first = 1; first <= count; first += perWindow) {
    const uint32_t n = std::min(perWindow, count - first + 1);
    chunk.resize(static_cast<size_t>(n) * length);
    if (int error = file_->ReadAt(RecordPosition(first), chunk.data(), chunk.size(), &got);
        error != 0) {
      return FailIo(error, false, "[Pack]");
    }
    if (got < chunk.size()) return Fail(code::kUnexpectedEof, "Datei:  " + path_ + " [Pack]");
    kept.clear();
    for (uint32_t i = 0; i < n; ++i) {
      char* record = chunk.data() + static_cast<size_t>(i) * length;
      if ((first + i) % perStep == 0) progress.Step();
      if (record[0] == layout::kDeleted) continue;
      if (memoTarget && !MoveMemoEntries(record, first + i, *memoTarget)) return false;
      kept.insert(kept.end(), record, record + length);
    }
    if (int error = out.WriteAt(RecordPosition(written + 1), kept.data(), kept.size());
        error != 0) {
      return failed(error);
    }
    written += static_cast<uint32_t>(kept.size() / length);
  }
  TableHeader packed = header_;
  packed.recordCount = written;
  StampToday(packed);
  const char eof = static_cast<char>(layout::kEndOfFile);
  int error = out.WriteAt(RecordPosition(written + 1), &eof, 1);
  if (error == 0) error = out.WriteAt(0, packed.prolog.data(), PrologWriteSize(packed.layout));
  if (error != 0) return failed(error);

  // The new file is this program's alone before anyone can open it by the table's name.
  if (const platform::LockResult marker =
          out.TryLock(lock_layout::kOpenMarker, 1, platform::File::LockKind::Write);
      !marker.Taken()) {
    return marker.Busy() ? Fail(code::kExclusiveRequired, "PACK " + path_ + " [Pack]")
                         : failed(marker.Error());
  }
  memoTarget.reset();
  if (memo_) {
    const std::string memoTemporary = memoFile.TemporaryPath();
    if (int committed =
            memoFile.Commit(Replacement::Sync::Yes, false, Replacement::OnFailure::Leave);
        committed != 0) {
      table.Abandon();
      (void)files.Remove(memoTemporary);
      return failed(committed);
    }
  }
  // Once the new memo file is in place the packed table belongs to it: a failure now
  // leaves the table's new file for the next open to put in place.
  const auto onFailure = memo_ ? Replacement::OnFailure::Leave : Replacement::OnFailure::Remove;
  if (int committed = table.Commit(Replacement::Sync::Yes, true, onFailure); committed != 0) {
    return failed(committed);
  }
  file_ = table.TakeFile();
  file_->MapForReading();
  header_ = std::move(packed);
  mod_ = ModState::Unchanged;
  DropWindow();
  return !memo_ || OpenMemo();
}

}  // namespace vrk1::dbf
