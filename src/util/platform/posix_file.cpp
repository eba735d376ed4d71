#include "util/platform/posix_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "util/platform/file_system_names.h"
#include "util/platform/guarded_copy.h"

namespace vrk1::platform {
namespace {

// A file that grew is mapped anew once reads beyond the mapping reach this far past it,
// so a table that gains records one by one is not mapped again for each.
uint64_t RemapMargin(uint64_t mapped) {
  return std::max<uint64_t>(mapped / 8, 1 << 16);
}

FileIdentity IdentityOf(const struct stat& info) {
  constexpr int64_t kNs = 1'000'000'000;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                      static_cast<uint64_t>(info.st_size),
                      static_cast<int64_t>(info.st_mtim.tv_sec) * kNs + info.st_mtim.tv_nsec,
                      static_cast<int64_t>(info.st_ctim.tv_sec) * kNs + info.st_ctim.tv_nsec};
}

}  // namespace

int IdentifyPath(const std::string& path, FileIdentity* identity) {
  struct stat info {};
  if (::stat(FileSystemName(path).c_str(), &info) != 0) return errno;
  *identity = IdentityOf(info);
  return 0;
}

int PosixFile::Identify(FileIdentity* identity) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  *identity = IdentityOf(info);
  return 0;
}

void* PosixFile::MapShared(size_t size) {
  if (shared_ != nullptr) return sharedSize_ >= size ? shared_ : nullptr;
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return nullptr;
  if (static_cast<uint64_t>(info.st_size) < size &&
      ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
    return nullptr;
  }
  void* map = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return nullptr;
  shared_ = map;
  sharedSize_ = size;
  return shared_;
}

PosixFile::PosixFile(PosixFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      mapWanted_(std::exchange(other.mapWanted_, false)),
      map_(std::exchange(other.map_, nullptr)),
      mapped_(std::exchange(other.mapped_, 0)),
      shared_(std::exchange(other.shared_, nullptr)),
      sharedSize_(std::exchange(other.sharedSize_, 0)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    mapWanted_ = std::exchange(other.mapWanted_, false);
    map_ = std::exchange(other.map_, nullptr);
    mapped_ = std::exchange(other.mapped_, 0);
    shared_ = std::exchange(other.shared_, nullptr);
    sharedSize_ = std::exchange(other.sharedSize_, 0);
  }
  return *this;
}

void PosixFile::MapForReading() {
  mapWanted_ = true;
  Map();
}

void PosixFile::Map() const {
  Unmap();
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_size <= 0) return;
  const auto size = static_cast<uint64_t>(info.st_size);
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return;
  map_ = static_cast<const uint8_t*>(map);
  mapped_ = size;
}

void PosixFile::Unmap() const {
  if (map_ != nullptr) ::munmap(const_cast<uint8_t*>(map_), mapped_);
  map_ = nullptr;
  mapped_ = 0;
}

int PosixFile::Open(const std::string& path, Mode mode) {
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::ReadWrite:
      flags |= O_RDWR;
      break;
    case Mode::ReadOnly:
      flags |= O_RDONLY;
      break;
    case Mode::Create:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  fd_ = ::open(FileSystemName(path).c_str(), flags, 0666);
  if (fd_ < 0) return errno;
  struct stat info {};
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    Close();
    return EACCES;
  }
  return 0;
}

int PosixFile::OpenTemporary() {
  Close();
  fd_ = ::open(P_tmpdir, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ >= 0) return 0;
  // File systems without O_TMPFILE: a named file, removed at once.
  std::string name = std::string(P_tmpdir) + "/vrk1-XXXXXX";
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) return errno;
  ::unlink(name.c_str());
  return 0;
}

void PosixFile::Close() {
  Unmap();
  if (shared_ != nullptr) ::munmap(std::exchange(shared_, nullptr), sharedSize_);
  sharedSize_ = 0;
  mapWanted_ = false;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void PosixFile::Prefetch(uint64_t offset, size_t size) const {
  constexpr uint64_t kLine = 64;
  if (size == 0 || !Maps(offset, size)) return;
  for (uint64_t at = offset & ~(kLine - 1); at < offset + size; at += kLine) {
    __builtin_prefetch(map_ + at);
  }
}

int PosixFile::ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const {
  if (Maps(offset, size) && GuardedCopy(data, map_ + offset, size)) {
    *got = size;
    return 0;
  }
  size_t done = 0;
  auto* bytes = static_cast<char*>(data);
  while (done < size) {
    const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *got = done;
      return errno;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  *got = done;
  if (mapWanted_ && done == size && offset + size > mapped_ + RemapMargin(mapped_)) Map();
  return 0;
}

int PosixFile::ReadField(uint64_t offset, Stretch record, Stretch field, size_t count, void* data,
                         size_t* got) const {
  if (count > 0 && Maps(offset, count * record.length) &&
      GuardedGather(data, map_ + offset + field.offset, record.length, field.length, count)) {
    *got = count;
    return 0;
  }
  return File::ReadField(offset, record, field, count, data, got);
}

int PosixFile::WriteAt(uint64_t offset, const void* data, size_t size) {
  size_t done = 0;
  const auto* bytes = static_cast<const char*>(data);
  while (done < size) {
    const ssize_t n = ::pwrite(fd_, bytes + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

int PosixFile::Size(uint64_t* size) const {
  struct stat info {};
  if (::fstat(fd_, &info) != 0) return errno;
  *size = static_cast<uint64_t>(info.st_size);
  return 0;
}

int PosixFile::Truncate(uint64_t size) {
  // No mapped page may lie beyond the end of the file.
  Unmap();
  const int error = ::ftruncate(fd_, static_cast<off_t>(size)) == 0 ? 0 : errno;
  if (mapWanted_) Map();
  return error;
}

int PosixFile::Sync() {
  return ::fdatasync(fd_) == 0 ? 0 : errno;
}

int PosixFile::SetLock(int command, short type, uint64_t offset, uint64_t length) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(offset);
  lock.l_len = static_cast<off_t>(length);
  lock.l_pid = 0;  // required for OFD locks
  while (::fcntl(fd_, command, &lock) != 0) {
    // A conflicting lock answers EAGAIN or EACCES, as POSIX leaves it open which.
    if (errno == EACCES || errno == EAGAIN) return EAGAIN;
    if (errno != EINTR) return errno;
  }
  return 0;
}

LockResult PosixFile::TryLock(uint64_t offset, uint64_t length, LockKind kind) {
  return LockResult(
      SetLock(F_OFD_SETLK, kind == LockKind::Write ? F_WRLCK : F_RDLCK, offset, length));
}

LockResult PosixFile::WaitLock(uint64_t offset, uint64_t length, LockKind kind) {
  return LockResult(
      SetLock(F_OFD_SETLKW, kind == LockKind::Write ? F_WRLCK : F_RDLCK, offset, length));
}

int PosixFile::Unlock(uint64_t offset, uint64_t length) {
  return SetLock(F_OFD_SETLK, F_UNLCK, offset, length);
}

}  // namespace vrk1::platform
