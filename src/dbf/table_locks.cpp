// Byte-range locks of a table; see table_file.h for the regions.
#include <algorithm>
#include <chrono>
#include <thread>

#include "dbf/table_file.h"
#include "util/code_pages.h"

namespace vrk1::dbf {

platform::LockResult WaitForMarker(platform::File& file, platform::File::LockKind kind,
                                   int waitMs) {
  constexpr auto kPause = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const platform::LockResult marker = file.TryLock(lock_layout::kOpenMarker, 1, kind);
    if (!marker.Busy() || std::chrono::steady_clock::now() >= deadline) return marker;
    std::this_thread::sleep_for(kPause);
  }
}

// The table is held open shared, so no pack replaces it; a program that ignores the open
// marker (a table made anew over it) may. A write to the old file would be lost.
bool TableFile::StillOurs(uint64_t offset, uint64_t length) {
  if (platform::StillNamed(engine_->files, *file_, path_)) return true;
  (void)file_->Unlock(offset, length);  // the failure below is the one to tell
  return Fail(code::kSharingViolation,
              "Tabelle " + path_ +
                  Oem(" wurde von einem anderen Programm ersetzt; bitte neu öffnen [RLock]"));
}

bool TableFile::TryRange(uint64_t offset, uint64_t length) {
  const EngineSettings& settings = engine_->settings;
  const int attempts = std::max(1, settings.lockAttempts);
  for (;;) {
    for (int attempt = 1; attempt <= attempts; ++attempt) {
      const platform::LockResult lock =
          file_->TryLock(offset, length, platform::File::LockKind::Write);
      if (lock.Taken()) return StillOurs(offset, length);
      if (lock.Failed()) return Fail(DosCodeFromErrno(lock.Error(), true), LockFailure());
      if (attempt < attempts && settings.lockRetryDelayMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settings.lockRetryDelayMs));
      }
    }
    if (!settings.lockRetry || !settings.lockRetry(path_)) return false;
  }
}

bool TableFile::FLock() {
  if (lockState_ == LockState::File) return true;
  if (lockState_ != LockState::None) return false;
  if (LocksActive() && !TryRange(lock_layout::kFileStart, lock_layout::kFileLength)) return false;
  lockState_ = LockState::File;
  DropWindow();  // what others wrote before the lock must be read again
  return true;
}

bool TableFile::ALock() {
  if (lockState_ == LockState::Append) return true;
  if (lockState_ != LockState::None) return false;
  if (LocksActive() && !TryRange(lock_layout::kAppend, 1)) return false;
  lockState_ = LockState::Append;
  DropWindow();
  return true;
}

bool TableFile::RLock(uint32_t n) {
  if (lockState_ != LockState::None && lockState_ != LockState::Records) return false;
  if (std::find(lockedRecords_.begin(), lockedRecords_.end(), n) != lockedRecords_.end()) {
    return true;
  }
  const int limit = engine_->settings.maxRecordLocks;
  if (limit > 0 && lockedRecords_.size() >= static_cast<size_t>(limit)) {
    return Fail(code::kOutOfRange, Oem("Anzahl der gesperrten Datensätze zu groß [RLock]"));
  }
  if (LocksActive() && !TryRange(lock_layout::kBase + RecordPosition(n), header_.recordLength)) {
    return false;
  }
  lockedRecords_.push_front(n);
  lockState_ = LockState::Records;
  DropWindow();
  return true;
}

std::string TableFile::UnlockFailure() const {
  std::string text = "Fehler beim Entsperren der Datei " + path_;
  if (areaNumber_ > 0) text += " in Bereich " + std::to_string(areaNumber_);
  return text;
}

std::string TableFile::LockFailure() const {
  return "Fehler beim Sperren der Datei " + path_ + " [RLock]";
}

bool TableFile::UnlockRec(int64_t n) {
  const auto notLocked = [&](bool known) {
    engine_->errors.SetQuietly(
        code::kBadParameter,
        std::string(known ? "Record not locked. " : "") + "[UnlockRec(" + std::to_string(n) + ")]");
    return false;
  };
  std::deque<uint32_t> release;
  if (n > 0) {
    const auto it = std::find(lockedRecords_.begin(), lockedRecords_.end(), n);
    if (it == lockedRecords_.end()) return notLocked(true);
    release.push_back(*it);
    lockedRecords_.erase(it);
  } else if (n == -1 || n == -2) {
    if (lockedRecords_.empty()) return notLocked(true);
    if (n == -1) {
      release.push_back(lockedRecords_.back());
      lockedRecords_.pop_back();
    } else {
      release.push_back(lockedRecords_.front());
      lockedRecords_.pop_front();
    }
  } else if (n == -3) {
    release.swap(lockedRecords_);
  } else {
    return notLocked(false);
  }
  if (lockedRecords_.empty() && lockState_ == LockState::Records) lockState_ = LockState::None;
  int failure = 0;
  for (uint32_t record : release) {
    if (!LocksActive()) break;
    const int error =
        file_->Unlock(lock_layout::kBase + RecordPosition(record), header_.recordLength);
    if (failure == 0) failure = error;
  }
  return failure == 0 || Fail(DosCodeFromErrno(failure, true), UnlockFailure());
}

bool TableFile::Unlock() {
  int failure = 0;
  switch (lockState_) {
    case LockState::None:
      return true;
    case LockState::File:
      if (LocksActive()) failure = file_->Unlock(lock_layout::kFileStart, lock_layout::kFileLength);
      break;
    case LockState::Append:
      if (LocksActive()) failure = file_->Unlock(lock_layout::kAppend, 1);
      break;
    case LockState::Records:
      return UnlockRec(-3);
  }
  lockState_ = LockState::None;
  return failure == 0 || Fail(DosCodeFromErrno(failure, true), UnlockFailure());
}

}  // namespace vrk1::dbf
