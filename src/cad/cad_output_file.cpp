#include "cad/cad_output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "util/file_names.h"
#include "util/io_result.h"
#include "util/platform/file_io.h"

namespace vrk1 {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

CadOutputFile::CadOutputFile(CadOutputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      buffer_(std::move(other.buffer_)),
      error_(other.error_) {}

CadOutputFile& CadOutputFile::operator=(CadOutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    file_ = std::exchange(other.file_, nullptr);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    buffer_ = std::move(other.buffer_);
    error_ = other.error_;
  }
  return *this;
}

CadOutputFile::~CadOutputFile() {
  Discard();
}

void CadOutputFile::Discard() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  if (!target_.empty()) unlink(temp_.c_str());
  target_.clear();
  buffer_.clear();
  error_ = 0;
}

int CadOutputFile::Create(const std::string& path) {
  Discard();
  error_ = 0;
  buffer_.clear();
  const std::string diskPath = FileSystemName(path);
  struct stat st {};
  if (stat(diskPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    // A device or a pipe (say /dev/stdout) cannot be replaced; it gets the bytes as they come.
    file_ = std::fopen(diskPath.c_str(), "wb");
    if (!file_) return IoResultFromErrno(errno, IoDirection::Write);
    return kIoOk;
  }
  target_ = platform::KeptFileTarget(diskPath);
  temp_ = target_ + ".XXXXXX";
  const int fd = mkstemp(temp_.data());
  if (fd < 0) {
    target_.clear();
    return IoResultFromErrno(errno, IoDirection::Write);
  }
  // The permissions a file made the ordinary way would have.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int code = IoResultFromErrno(errno, IoDirection::Write);
    close(fd);
    unlink(temp_.c_str());
    target_.clear();
    return code;
  }
  return kIoOk;
}

int CadOutputFile::OpenForReading(const std::string& path) {
  Discard();
  error_ = 0;
  buffer_.clear();
  file_ = std::fopen(FileSystemName(path).c_str(), "rb");
  if (!file_) return IoResultFromErrno(errno, IoDirection::Read);
  return kIoOk;
}

void CadOutputFile::Line(std::string_view text) {
  buffer_.append(text);
  buffer_.append("\r\n");
  if (buffer_.size() >= kFlushSize) Flush();
}

void CadOutputFile::UnixLine(std::string_view text) {
  buffer_.append(text);
  buffer_.push_back('\n');
  if (buffer_.size() >= kFlushSize) Flush();
}

void CadOutputFile::Write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kFlushSize) Flush();
}

bool CadOutputFile::ReadLine(std::string& line) {
  line.clear();
  if (!file_) return false;
  int c = 0;
  while ((c = std::fgetc(file_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void CadOutputFile::Flush() {
  if (!file_ || buffer_.empty()) {
    buffer_.clear();
    return;
  }
  if (error_ == 0 && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    error_ = IoResultFromErrno(errno, IoDirection::Write);
  }
  buffer_.clear();
}

int CadOutputFile::Close() {
  if (!file_) return kIoOk;
  Flush();
  const bool writing = !target_.empty();
  if (writing && error_ == 0 && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0)) {
    error_ = IoResultFromErrno(errno, IoDirection::Write);
  }
  if (!writing && error_ == 0 && std::fflush(file_) != 0) {
    error_ = IoResultFromErrno(errno, IoDirection::Write);
  }
  if (std::fclose(file_) != 0 && error_ == 0) error_ = IoResultFromErrno(errno, IoDirection::Write);
  file_ = nullptr;
  if (writing) {
    if (error_ == 0 && std::rename(temp_.c_str(), target_.c_str()) != 0) {
      error_ = IoResultFromErrno(errno, IoDirection::Write);
    }
    if (error_ != 0) unlink(temp_.c_str());
    target_.clear();
  }
  const int result = error_;
  error_ = 0;
  return result;
}

}  // namespace vrk1
