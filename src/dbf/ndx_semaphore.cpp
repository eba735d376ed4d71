#include "dbf/ndx_semaphore.h"

#include <chrono>
#include <thread>

namespace vrk1::dbf {

NdxSemaphore::NdxSemaphore(NdxSemaphore&& other) noexcept
    : engine_(other.engine_),
      file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      changes_(other.changes_),
      present_(other.present_),
      reads_(other.reads_),
      locks_(other.locks_),
      seen_(other.seen_),
      seenValid_(other.seenValid_) {
  other.changes_ = nullptr;
  other.present_ = false;
}

NdxSemaphore::~NdxSemaphore() {
  if (!present_) return;
  // The last user out removes the file; the mark tells a program waiting to enter it.
  if (file_->TryLock(kPresenceByte, 1, platform::File::LockKind::Write).Taken() &&
      engine_->files.Remove(path_) == 0) {
    __atomic_store_n(changes_ + 1, uint64_t{1}, __ATOMIC_RELEASE);
  }
}

std::string NdxSemaphore::PathFor(const std::string& indexPath) {
  return indexPath + ".sem";
}

std::optional<NdxSemaphore> NdxSemaphore::Login(EngineContext& engine,
                                                const std::string& indexPath) {
  const std::string path = PathFor(indexPath);
  for (int tries = 0; tries < kMaxLoginTries; ++tries) {
    std::optional<NdxSemaphore> semaphore = OpenFile(engine, path);
    if (!semaphore) return std::nullopt;
    switch (semaphore->Enter()) {
      case Entry::kPresent:
        return semaphore;
      case Entry::kFailed:
        return std::nullopt;
      case Entry::kRetired:
        break;  // the path leads to a new file now
    }
  }
  engine.errors.Report(code::kSemaphoreFile,
                       "Cannot open index semaphore file:" + path + " [LOGIN]");
  return std::nullopt;
}

NdxSemaphore::Entry NdxSemaphore::Enter() {
  int code = 0;
  if (!Wait(kPresenceByte, platform::File::LockKind::Read, &code)) {
    engine_->errors.Report(code::kSemaphoreFile,
                           "10 second timeout: Cannot open index semaphore file:" + path_ +
                               "\r\nLock result code:" + std::to_string(code) + " [LOGIN]");
    return Entry::kFailed;
  }
  present_ = __atomic_load_n(changes_ + 1, __ATOMIC_ACQUIRE) == 0;
  return present_ ? Entry::kPresent : Entry::kRetired;
}

std::optional<NdxSemaphore> NdxSemaphore::OpenFile(EngineContext& engine, const std::string& path) {
  platform::FileSystem& files = engine.files;
  std::unique_ptr<platform::File> file;
  int error = files.Open(path, platform::File::Mode::ReadWrite, &file);
  if (error == ENOENT) {
    // Created without truncation by whoever comes first; an empty file counts 0 changes.
    (void)files.CreateNew(path);
    error = files.Open(path, platform::File::Mode::ReadWrite, &file);
  }
  // The change count is the first 8 bytes of the first page.
  void* changes = error == 0 ? file->MapShared(kMapSize) : nullptr;
  if (changes == nullptr) {
    engine.errors.Report(code::kSemaphoreFile,
                         "Cannot open index semaphore file:" + path + " [LOGIN]");
    return std::nullopt;
  }
  return NdxSemaphore(engine, std::move(file), path, static_cast<uint64_t*>(changes));
}

bool NdxSemaphore::Wait(uint64_t byte, platform::File::LockKind kind, int* code) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  while (true) {
    const platform::LockResult result = file_->TryLock(byte, 1, kind);
    *code = result.Error();
    if (result.Taken()) return true;
    // A lock that fails (rather than waits for another program) will not come by waiting.
    if (result.Failed() || std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

void NdxSemaphore::ReadChanges(bool* changed) {
  const uint64_t count = __atomic_load_n(changes_, __ATOMIC_ACQUIRE);
  *changed = seenValid_ && count != seen_;
  seen_ = count;
  seenValid_ = true;
}

bool NdxSemaphore::Unchanged() const {
  const uint64_t count = __atomic_load_n(changes_, __ATOMIC_ACQUIRE);
  return seenValid_ && count == seen_ && count % 2 == 0;
}

bool NdxSemaphore::IncRead(bool* changed) {
  *changed = false;
  if (reads_++ > 0 || locks_ > 0) return true;
  int code = 0;
  if (!Wait(kLockByte, platform::File::LockKind::Read, &code)) {
    reads_ = 0;
    engine_->errors.Report(
        code::kSemaphoreFile,
        "10 second timeout, cannot read:" + path_ +
            "\r\nPossible cause: Other user's program has terminated abnormally.\r\n"
            "Cure: Log all users of this application off the network,\r\nthen delete" +
            path_ + " [INCREAD]");
    return false;
  }
  ReadChanges(changed);
  return true;
}

bool NdxSemaphore::DecRead() {
  if (reads_ == 0) {
    engine_->errors.Report(code::kUnbalancedPushPop,
                           "Unbalanced IncRead/DecRead for semaphore file:" + path_ + " [DECREAD]");
    return false;
  }
  if (--reads_ == 0 && locks_ == 0) return GiveBack("[DECREAD]");
  return true;
}

bool NdxSemaphore::GiveBack(const char* tag) {
  if (const int error = file_->Unlock(kLockByte, 1); error != 0) {
    engine_->errors.Report(code::kSemaphoreFile,
                           "Cannot unlock index semaphore file:" + path_ +
                               "\r\nLock result code:" + std::to_string(error) + " " + tag);
    return false;
  }
  return true;
}

bool NdxSemaphore::Lock(bool* changed) {
  *changed = false;
  if (locks_++ > 0) return true;
  int code = 0;
  if (!Wait(kLockByte, platform::File::LockKind::Write, &code)) {
    locks_ = 0;
    engine_->errors.Report(code::kSemaphoreFile,
                           "10 second timeout: Cannot lock index semaphore file:" + path_ +
                               "\r\nPossible cause: Network lock limit exceeded\r\n" +
                               "Lock result code:" + std::to_string(code) + " [LOCKSEMAPHORE]");
    return false;
  }
  ReadChanges(changed);
  // Odd while writing; an odd count left by a writer that died moves on by two.
  beforeLock_ = seen_;
  seen_ = (seen_ + 1) | 1;
  __atomic_store_n(changes_, seen_, __ATOMIC_RELEASE);
  return true;
}

bool NdxSemaphore::Unlock(bool wrote) {
  if (locks_ == 0) {
    engine_->errors.Report(code::kUnbalancedPushPop, "Unbalanced Lock/Unlock for semaphore file:" +
                                                         path_ + " [UNLOCKSEMAPHORE]");
    return false;
  }
  if (--locks_ > 0) return true;
  // A lock that wrote nothing gives the old count back, so no reader drops its cache.
  seen_ = wrote || beforeLock_ % 2 != 0 ? seen_ + 1 : beforeLock_;
  __atomic_store_n(changes_, seen_, __ATOMIC_RELEASE);
  // Readers nested inside the lock keep a read lock: the write lock becomes one, which
  // needs no waiting.
  if (reads_ == 0) return GiveBack("[UNLOCKSEMAPHORE]");
  if (const platform::LockResult read =
          file_->TryLock(kLockByte, 1, platform::File::LockKind::Read);
      !read.Taken()) {
    engine_->errors.Report(code::kSemaphoreFile,
                           "Cannot lock index semaphore file:" + path_ + "\r\nLock result code:" +
                               std::to_string(read.Error()) + " [UNLOCKSEMAPHORE]");
    return false;
  }
  return true;
}

}  // namespace vrk1::dbf
