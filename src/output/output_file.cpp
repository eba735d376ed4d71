#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "util/file_names.h"
#include "util/io_result.h"

namespace vrk1 {

namespace {

constexpr size_t kBufferSize = 1 << 16;

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoResultFromErrno(errno, IoDirection::Write);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return kIoOk;
}

}  // namespace

int CreateEmptyFile(const std::string& oemName) {
  const int fd =
      ::open(FileSystemName(oemName).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return IoResultFromErrno(errno, IoDirection::Write);
  return ::close(fd) == 0 ? kIoOk : IoResultFromErrno(errno, IoDirection::Write);
}

OutputFile::~OutputFile() {
  Discard();
}

int OutputFile::Open(const std::string& oemName, bool replace) {
  Discard();
  path_ = FileSystemName(oemName);
  failure_ = kIoOk;
  if (replace) {
    tempPath_ = path_ + ".XXXXXX";
    fd_ = ::mkstemp(tempPath_.data());
    if (fd_ >= 0) {
      // Keep the permissions a file made the ordinary way would have.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      ::fchmod(fd_, 0666 & ~mask);
    }
  } else {
    tempPath_.clear();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  }
  if (fd_ < 0) return IoResultFromErrno(errno, IoDirection::Write);
  return kIoOk;
}

int OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) return failure_ ? failure_ : kIoDiskFull;
  if (failure_) return failure_;
  buffer_ += bytes;
  return buffer_.size() >= kBufferSize ? Flush() : kIoOk;
}

int OutputFile::Flush() {
  const int code = WriteAll(fd_, buffer_);
  buffer_.clear();
  if (code != kIoOk && failure_ == kIoOk) failure_ = code;
  return code;
}

int OutputFile::Close() {
  if (fd_ < 0) return failure_;
  if (failure_ == kIoOk) Flush();
  if (::close(fd_) != 0 && failure_ == kIoOk) {
    failure_ = IoResultFromErrno(errno, IoDirection::Write);
  }
  fd_ = -1;
  if (!tempPath_.empty()) {
    if (failure_ == kIoOk && std::rename(tempPath_.c_str(), path_.c_str()) != 0) {
      failure_ = IoResultFromErrno(errno, IoDirection::Write);
    }
    if (failure_ != kIoOk) ::unlink(tempPath_.c_str());
    tempPath_.clear();
  }
  return failure_;
}

void OutputFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  ::unlink((tempPath_.empty() ? path_ : tempPath_).c_str());
  tempPath_.clear();
  buffer_.clear();
}

}  // namespace vrk1
