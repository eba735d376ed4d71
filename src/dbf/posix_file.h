#pragma once
// A move-only owner of one open file descriptor with positioned reads and writes and
// open-file-description byte-range locks (F_OFD_SETLK): those belong to the open file,
// not the process, so two opens in one program exclude each other as two programs do.
// System call failures return the errno value (0 = success).
#include <cstddef>
#include <cstdint>
#include <string>

namespace vrk1::dbf {

class PosixFile {
 public:
  enum class Mode { ReadWrite, ReadOnly, Create };

  PosixFile() = default;
  ~PosixFile() { Close(); }
  PosixFile(PosixFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PosixFile& operator=(PosixFile&& other) noexcept;
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  // Create truncates an existing file.
  [[nodiscard]] int Open(const std::string& path, Mode mode);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // Reads up to size bytes; *got receives the count (short at the end of the file).
  [[nodiscard]] int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const;
  [[nodiscard]] int WriteAt(uint64_t offset, const void* data, size_t size);
  [[nodiscard]] int Size(uint64_t* size) const;
  [[nodiscard]] int Truncate(uint64_t size);
  [[nodiscard]] int Sync();

  enum class LockKind { Read, Write };
  // One attempt; false when another open file holds a conflicting lock.
  bool TryLock(uint64_t offset, uint64_t length, LockKind kind);
  // Waits for the range; for short critical sections only.
  bool WaitLock(uint64_t offset, uint64_t length, LockKind kind);
  bool Unlock(uint64_t offset, uint64_t length);

 private:
  bool SetLock(int command, short type, uint64_t offset, uint64_t length);

  int fd_ = -1;
};

}  // namespace vrk1::dbf
