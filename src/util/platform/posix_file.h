#pragma once
// A move-only owner of one open file descriptor with positioned reads and writes and
// open-file-description byte-range locks (F_OFD_SETLK): those belong to the open file,
// not the process, so two opens in one program exclude each other as two programs do.
// System call failures return the errno value (0 = success).
//
// Reads may be served from a shared read-only mapping of the file (MapForReading): the
// page cache is one, so the mapping shows every write of this or another program at
// once, and a read costs no system call. Ranges beyond the mapping are read with pread.
// A page that another program cut off the file raises SIGBUS on access; a handler turns
// that into a fallback to pread, which then reports the short file as usual.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vrk1::platform {

// A read-write mapping of the start of a file, shared with every program that maps the
// same file; unmapped when it goes. Move-only.
class SharedMapping {
 public:
  SharedMapping() = default;
  ~SharedMapping();
  SharedMapping(SharedMapping&& other) noexcept;
  SharedMapping& operator=(SharedMapping&& other) noexcept;
  SharedMapping(const SharedMapping&) = delete;
  SharedMapping& operator=(const SharedMapping&) = delete;

  // nullptr when the mapping failed.
  void* Data() const { return data_; }

 private:
  friend class PosixFile;
  SharedMapping(void* data, size_t size) : data_(data), size_(size) {}

  void* data_ = nullptr;
  size_t size_ = 0;
};

class PosixFile {
 public:
  enum class Mode { ReadWrite, ReadOnly, Create };

  PosixFile() = default;
  ~PosixFile() { Close(); }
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
  void MapForReading();

  // The first size bytes mapped shared for reading and writing, the file grown to size
  // when it is shorter; an empty mapping when that fails.
  SharedMapping MapShared(size_t size);

  // Reads up to size bytes; *got receives the count (short at the end of the file).
  [[nodiscard]] int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const;
  // True when the mapping holds the whole range: a read of it costs no system call.
  bool Maps(uint64_t offset, size_t size) const {
    return size <= mapped_ && offset <= mapped_ - size;
  }
  // Asks the processor to fetch the mapped bytes of a range for a read soon to come; a
  // hint only (nothing without a mapping, never a fault).
  void Prefetch(uint64_t offset, size_t size) const;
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
  void Map() const;
  void Unmap() const;

  int fd_ = -1;
  bool mapWanted_ = false;
  // The mapping changes inside reads, which are const for the file's content.
  mutable const uint8_t* map_ = nullptr;
  mutable uint64_t mapped_ = 0;
};

}  // namespace vrk1::platform
