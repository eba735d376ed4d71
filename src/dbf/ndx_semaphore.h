#pragma once
// Guards an index of a shared table against other programs: a semaphore file beside the
// index with a reader count and a writer lock. Readers hold a shared lock on the lock
// byte, the writer an exclusive one; waiting is limited to 10 seconds. The file's first
// 8 bytes count the changes writers made, so a reader learns when its node cache and
// header copy are out of date.
//
// Semaphore file layout: 0 change count (8, little-endian), 8 retired mark (8, not 0 once
// the file was removed), the rest of the first 4096 bytes 0; the lock byte lies at
// kLockByte, far beyond the data, the presence byte just after it. The first page is
// mapped shared, so looking at the change count costs no system call. A writer makes
// the count odd when it takes the lock and even again when it lets go, so a reader that
// finds the count even and as it last saw it knows its node cache is current without
// taking a lock. Locks belong to the open file, so a program that ends abnormally
// leaves no lock behind (only an odd count, which the next writer moves on).
//
// Every program that logged in holds a shared lock on the presence byte. The last one to
// log out gets it exclusively and removes the file, so no semaphore file stays beside an
// index nobody uses. It marks the file retired once removed: a program that opened the
// file just before and waited for its presence lock sees the mark and opens the path
// again, where the next program creates a new file, so all users share one file.
//
// Operations (named as in the messages): Login opens the file, Logout closes it,
// IncRead/DecRead count nested reads, Lock/Unlock the writer lock. Owns the file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "dbf/engine_settings.h"
#include "util/platform/file_system.h"

namespace vrk1::dbf {

class NdxSemaphore {
 public:
  static constexpr uint64_t kLockByte = 0x40000000;
  static constexpr uint64_t kPresenceByte = kLockByte + 1;
  static constexpr int kTimeoutMs = 10000;
  static constexpr int kPollMs = 10;

  // "LOGIN": opens (or creates) the semaphore file of an index.
  static std::optional<NdxSemaphore> Login(EngineContext& engine, const std::string& indexPath);
  static std::string PathFor(const std::string& indexPath);

  NdxSemaphore(NdxSemaphore&& other) noexcept;
  NdxSemaphore& operator=(NdxSemaphore&&) = delete;
  NdxSemaphore(const NdxSemaphore&) = delete;
  NdxSemaphore& operator=(const NdxSemaphore&) = delete;
  // "LOGOUT": removes the file when no other program is logged in, then unmaps and closes
  // it, which releases its locks.
  ~NdxSemaphore();

  // *changed: another program wrote since this one last looked.
  [[nodiscard]] bool IncRead(bool* changed);
  // No writer has been at work since this program last looked: what it read then, under
  // the lock, is still what the file holds.
  bool Unchanged() const;
  [[nodiscard]] bool DecRead();
  [[nodiscard]] bool Lock(bool* changed);
  // Counts this program's change when it wrote.
  [[nodiscard]] bool Unlock(bool wrote);

 private:
  static constexpr size_t kMapSize = 4096;

  // Bounds the openings of a Login that keeps finding files retired under it.
  static constexpr int kMaxLoginTries = 100;

  NdxSemaphore(EngineContext& engine, std::unique_ptr<platform::File> file, std::string path,
               uint64_t* changes)
      : engine_(&engine), file_(std::move(file)), path_(std::move(path)), changes_(changes) {}
  static std::optional<NdxSemaphore> OpenFile(EngineContext& engine, const std::string& path);
  enum class Entry { kPresent, kRetired, kFailed };
  // Takes the presence lock; kRetired when the file was removed meanwhile.
  Entry Enter();
  // Takes the lock on byte, trying again for up to 10 seconds while another program holds
  // it; code receives the last answer (EAGAIN: still held, another errno value: failed).
  bool Wait(uint64_t byte, platform::File::LockKind kind, int* code);
  // Lets go of the lock byte; false after a report with the tag when that fails.
  bool GiveBack(const char* tag);
  void ReadChanges(bool* changed);

  EngineContext* engine_;
  std::unique_ptr<platform::File> file_;
  std::string path_;
  uint64_t* changes_;        // the change count in the file's shared first page
  bool present_ = false;     // holds the presence lock on a file not retired
  int reads_ = 0;            // nested IncRead calls
  int locks_ = 0;            // nested Lock calls
  uint64_t seen_ = 0;        // change count when this program last looked
  uint64_t beforeLock_ = 0;  // change count when this program took the writer lock
  bool seenValid_ = false;
};

}  // namespace vrk1::dbf
