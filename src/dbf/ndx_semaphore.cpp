#include "dbf/ndx_semaphore.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "dbf/byte_order.h"

namespace vrk1::dbf {
namespace {

constexpr int kSemaphoreError = 1202;
constexpr int kUnbalanced = 228;
constexpr size_t kChangeCount = 0;

}  // namespace

std::string NdxSemaphore::PathFor(const std::string& indexPath) { return indexPath + ".sem"; }

std::optional<NdxSemaphore> NdxSemaphore::Login(EngineContext& engine,
                                                const std::string& indexPath) {
  const std::string path = PathFor(indexPath);
  PosixFile file;
  int error = file.Open(path, PosixFile::Mode::ReadWrite);
  if (error == ENOENT) {
    // Created without truncation by whoever comes first; an empty file counts 0 changes.
    PosixFile created;
    if (created.Open(path, PosixFile::Mode::Create) == 0) created.Close();
    error = file.Open(path, PosixFile::Mode::ReadWrite);
  }
  if (error != 0) {
    engine.errors.Report(kSemaphoreError, "Cannot open index semaphore file:" + path + " [LOGIN]");
    return std::nullopt;
  }
  return NdxSemaphore(engine, std::move(file), path);
}

bool NdxSemaphore::Wait(PosixFile::LockKind kind, int* code) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (true) {
    errno = 0;
    if (file_.TryLock(kLockByte, 1, kind)) return true;
    *code = errno;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

bool NdxSemaphore::ReadChanges(bool* changed) {
  uint8_t bytes[8] = {};
  size_t got = 0;
  if (file_.ReadAt(kChangeCount, bytes, sizeof bytes, &got) != 0) got = 0;
  const uint64_t count = got == sizeof bytes
                             ? GetLe32(bytes) | (static_cast<uint64_t>(GetLe32(bytes + 4)) << 32)
                             : 0;
  *changed = seenValid_ && count != seen_;
  seen_ = count;
  seenValid_ = true;
  return true;
}

bool NdxSemaphore::IncRead(bool* changed) {
  *changed = false;
  if (reads_++ > 0 || locks_ > 0) return true;
  int code = 0;
  if (!Wait(PosixFile::LockKind::Read, &code)) {
    reads_ = 0;
    engine_->errors.Report(
        kSemaphoreError,
        "10 second timeout, cannot read:" + path_ +
            "\r\nPossible cause: Other user's program has terminated abnormally.\r\n"
            "Cure: Log all users of this application off the network,\r\nthen delete" +
            path_ + " [INCREAD]");
    return false;
  }
  return ReadChanges(changed);
}

bool NdxSemaphore::DecRead() {
  if (reads_ == 0) {
    engine_->errors.Report(kUnbalanced,
                           "Unbalanced IncRead/DecRead for semaphore file:" + path_ + " [DECREAD]");
    return false;
  }
  if (--reads_ == 0 && locks_ == 0) file_.Unlock(kLockByte, 1);
  return true;
}

bool NdxSemaphore::Lock(bool* changed) {
  *changed = false;
  if (locks_++ > 0) return true;
  int code = 0;
  if (!Wait(PosixFile::LockKind::Write, &code)) {
    locks_ = 0;
    engine_->errors.Report(kSemaphoreError,
                           "10 second timeout: Cannot lock index semaphore file:" + path_ +
                               "\r\nPossible cause: Network lock limit exceeded\r\n" +
                               "Lock result code:" + std::to_string(code) + " [LOCKSEMAPHORE]");
    return false;
  }
  return ReadChanges(changed);
}

bool NdxSemaphore::Unlock(bool wrote) {
  if (locks_ == 0) {
    engine_->errors.Report(kUnbalanced, "Unbalanced Lock/Unlock for semaphore file:" + path_ +
                                            " [UNLOCKSEMAPHORE]");
    return false;
  }
  if (--locks_ > 0) return true;
  if (wrote) {
    ++seen_;
    uint8_t bytes[8];
    PutLe32(bytes, static_cast<uint32_t>(seen_));
    PutLe32(bytes + 4, static_cast<uint32_t>(seen_ >> 32));
    if (file_.WriteAt(kChangeCount, bytes, sizeof bytes) != 0) {
      engine_->errors.Report(kSemaphoreError,
                             "Cannot write index semaphore file:" + path_ + " [UNLOCKSEMAPHORE]");
    }
  }
  // Readers nested inside the lock keep a read lock.
  if (reads_ > 0) {
    file_.TryLock(kLockByte, 1, PosixFile::LockKind::Read);
  } else {
    file_.Unlock(kLockByte, 1);
  }
  return true;
}

}  // namespace vrk1::dbf
