#include "util/platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "util/platform/file_system_names.h"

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

// A device or a pipe (say /dev/stdout) cannot be replaced; it gets the bytes as they come.
bool IsDeviceOrPipe(const std::string& diskPath) {
  struct stat info {};
  return ::stat(diskPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

}  // namespace

FileWriter::FileWriter(FileWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      direct_(std::move(other.direct_)),
      replacement_(std::move(other.replacement_)),
      written_(std::exchange(other.written_, 0)),
      buffer_(std::move(other.buffer_)),
      failure_(std::exchange(other.failure_, 0)) {}

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    direct_ = std::move(other.direct_);
    replacement_ = std::move(other.replacement_);
    written_ = std::exchange(other.written_, 0);
    buffer_ = std::move(other.buffer_);
    failure_ = std::exchange(other.failure_, 0);
  }
  return *this;
}

int FileWriter::Open(const std::string& path, Mode mode, FileSystem& files) {
  Discard();
  const std::string diskPath = FileSystemName(path);
  const bool replacing = mode == Mode::Replace || mode == Mode::ReplaceLinked;
  if (replacing && !IsDeviceOrPipe(diskPath)) {
    const auto links =
        mode == Mode::Replace ? Replacement::Links::Replace : Replacement::Links::Follow;
    return replacement_.Begin(files, path, links);
  }
  // A file on the disk goes through the file system like every other (a fault put in the
  // way meets it); a device or a pipe takes its bytes as they come.
  if (mode != Mode::Existing && !IsDeviceOrPipe(diskPath)) {
    const int error = files.Open(path, File::Mode::Create, &direct_);
    if (error != 0) Reset();
    return error;
  }
  fd_ = mode == Mode::Existing
            ? ::open(diskPath.c_str(), O_WRONLY | O_CLOEXEC)
            : ::open(diskPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    const int error = errno;
    Reset();
    return error;
  }
  return 0;
}

void FileWriter::Flush() {
  if (failure_ == 0) {
    File* file = replacement_.Active() ? &replacement_.Written() : direct_.get();
    if (file != nullptr) {
      failure_ = file->WriteAt(written_, buffer_.data(), buffer_.size());
      written_ += buffer_.size();
    } else {
      failure_ = WriteAll(fd_, buffer_);
    }
  }
  buffer_.clear();
}

int FileWriter::Commit(Sync sync) {
  if (!IsOpen()) return 0;
  Flush();
  if (replacement_.Active()) {
    if (failure_ == 0) {
      failure_ =
          replacement_.Commit(sync == Sync::Yes ? Replacement::Sync::Yes : Replacement::Sync::No);
    }
    replacement_.Abandon();
  } else if (direct_ != nullptr) {
    if (failure_ == 0 && sync == Sync::Yes) failure_ = direct_->Sync();
    direct_.reset();
  } else if (::close(std::exchange(fd_, -1)) != 0 && failure_ == 0) {
    failure_ = errno;
  }
  const int result = failure_;
  Reset();
  return result;
}

void FileWriter::Discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  direct_.reset();
  replacement_.Abandon();
  Reset();
}

void FileWriter::Reset() {
  written_ = 0;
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
