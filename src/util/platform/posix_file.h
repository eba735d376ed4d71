#pragma once
// The POSIX file: a move-only owner of one open file descriptor with positioned reads and writes
// and open-file-description byte-range locks (F_OFD_SETLK): those belong to the open file, not the
// process, so two opens in one program exclude each other as two programs do. System call failures
// return the errno value (0 = success).
//
// Reads may be served from a shared read-only mapping of the file (MapForReading): the
// page cache is one, so the mapping shows every write of this or another program at
// once, and a read costs no system call. Ranges beyond the mapping are read with pread.
// A page that another program cut off the file raises SIGBUS on access; a handler turns
// that into a fallback to pread, which then reports the short file as usual.
#include <cstddef>
#include <cstdint>
#include <string>

#include "util/platform/file_system.h"

namespace vrk1::platform {

class PosixFile final : public File {
 public:
  PosixFile() = default;
  ~PosixFile() override { Close(); }
  PosixFile(PosixFile&& other) noexcept;
  PosixFile& operator=(PosixFile&& other) noexcept;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // Create truncates an existing file.
  [[nodiscard]] int Open(const std::string& path, Mode mode);
  // A new file without a name in the system's temporary folder, gone when closed (the
  // spill file of a sort).
  [[nodiscard]] int OpenTemporary();
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Serves later reads from a mapping of the file as it is now; it follows the file as
  // it grows. Without a mapping (mmap refused) reads simply stay with pread.
  void MapForReading() override;
  void* MapShared(size_t size) override;

  [[nodiscard]] int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const override;
  [[nodiscard]] int ReadField(uint64_t offset, Stretch record, Stretch field, size_t count,
                              void* data, size_t* got) const override;
  [[nodiscard]] int WriteAt(uint64_t offset, const void* data, size_t size) override;
  [[nodiscard]] int Size(uint64_t* size) const override;
  [[nodiscard]] int Truncate(uint64_t size) override;
  [[nodiscard]] int Sync() override;
  [[nodiscard]] int Identify(FileIdentity* identity) const override;

  bool Maps(uint64_t offset, size_t size) const override {
    return size <= mapped_ && offset <= mapped_ - size;
  }
  void Prefetch(uint64_t offset, size_t size) const override;

  LockResult TryLock(uint64_t offset, uint64_t length, LockKind kind) override;
  LockResult WaitLock(uint64_t offset, uint64_t length, LockKind kind) override;
  [[nodiscard]] int Unlock(uint64_t offset, uint64_t length) override;

 private:
  // 0 or the errno value; EAGAIN when another open file holds the range.
  int SetLock(int command, short type, uint64_t offset, uint64_t length);
  void Map() const;
  void Unmap() const;

  int fd_ = -1;
  bool mapWanted_ = false;
  // The mapping changes inside reads, which are const for the file's content.
  mutable const uint8_t* map_ = nullptr;
  mutable uint64_t mapped_ = 0;
  void* shared_ = nullptr;  // MapShared's mapping, unmapped at Close
  size_t sharedSize_ = 0;
};

// The identity of the file path leads to; 0 or the errno value.
[[nodiscard]] int IdentifyPath(const std::string& path, FileIdentity* identity);

}  // namespace vrk1::platform
