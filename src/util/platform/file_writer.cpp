#include "util/platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "util/file_names.h"

namespace vrk1::platform {
namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// The file a kept file named path is written to: path itself, or for a symbolic link to a
// regular file that file (the link stays).
std::string KeptFileTarget(const std::string& diskPath) {
  std::error_code error;
  if (!std::filesystem::is_symlink(diskPath, error)) return diskPath;
  const std::filesystem::path target = std::filesystem::canonical(diskPath, error);
  if (error || !std::filesystem::is_regular_file(target, error)) return diskPath;
  return target.string();
}

// A device or a pipe (say /dev/stdout) cannot be replaced; it gets the bytes as they come.
bool IsDeviceOrPipe(const std::string& diskPath) {
  struct stat info {};
  return ::stat(diskPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      buffer_(std::move(other.buffer_)),
      failure_(std::exchange(other.failure_, 0)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    buffer_ = std::move(other.buffer_);
    failure_ = std::exchange(other.failure_, 0);
  }
  return *this;
}

int FileWriter::Open(const std::string& path, Mode mode) {
  Discard();
  const std::string diskPath = FileSystemName(path);
  switch (mode) {
    case Mode::Truncate:
      fd_ = ::open(diskPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      break;
    case Mode::Existing:
      fd_ = ::open(diskPath.c_str(), O_WRONLY | O_CLOEXEC);
      break;
    case Mode::Replace:
      if (IsDeviceOrPipe(diskPath)) {
        fd_ = ::open(diskPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        break;
      }
      target_ = KeptFileTarget(diskPath);
      temp_ = target_ + ".XXXXXX";
      fd_ = ::mkstemp(temp_.data());
      if (fd_ < 0) break;
      {
        // mkstemp makes the file private; give it the permissions of an ordinary new file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_, 0666 & ~mask);
      }
      break;
  }
  if (fd_ < 0) {
    const int error = errno;
    Reset();
    return error;
  }
  return 0;
}

void FileWriter::Flush() {
  if (failure_ == 0) failure_ = WriteAll(fd_, buffer_);
  buffer_.clear();
}

int FileWriter::Commit(Sync sync) {
  if (fd_ < 0) return 0;
  Flush();
  const bool replacing = !target_.empty();
  if (failure_ == 0 && replacing && sync == Sync::Yes && ::fsync(fd_) != 0) failure_ = errno;
  if (::close(std::exchange(fd_, -1)) != 0 && failure_ == 0) failure_ = errno;
  if (replacing) {
    if (failure_ == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) failure_ = errno;
    if (failure_ != 0) ::unlink(temp_.c_str());
  }
  const int result = failure_;
  Reset();
  return result;
}

void FileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(std::exchange(fd_, -1));
    if (!target_.empty()) ::unlink(temp_.c_str());
  }
  Reset();
}

void FileWriter::Reset() {
  target_.clear();
  temp_.clear();
  buffer_.clear();
  failure_ = 0;
}

int WriteToDevice(const std::string& path, std::string_view bytes) {
  FileWriter writer;
  if (const int error = writer.Open(path, FileWriter::Mode::Existing); error != 0) return error;
  writer.Write(bytes);
  return writer.Commit(FileWriter::Sync::No);
}

}  // namespace vrk1::platform
