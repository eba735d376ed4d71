#include "cad/cad_output_file.h"

#include <cerrno>
#include <utility>

#include "util/file_names.h"
#include "util/io_result.h"

namespace vrk1 {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

CadOutputFile::CadOutputFile(CadOutputFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      error_(other.error_) {}

CadOutputFile& CadOutputFile::operator=(CadOutputFile&& other) noexcept {
  if (this != &other) {
    (void)Close();
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    error_ = other.error_;
  }
  return *this;
}

CadOutputFile::~CadOutputFile() {
  (void)Close();
}

int CadOutputFile::Create(const std::string& path) {
  (void)Close();
  error_ = 0;
  buffer_.clear();
  file_ = std::fopen(FileSystemName(path).c_str(), "wb");
  if (!file_) return IoResultFromErrno(errno, IoDirection::Write);
  return kIoOk;
}

int CadOutputFile::OpenForReading(const std::string& path) {
  (void)Close();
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
  if (std::fclose(file_) != 0 && error_ == 0) error_ = IoResultFromErrno(errno, IoDirection::Write);
  file_ = nullptr;
  const int result = error_;
  error_ = 0;
  return result;
}

}  // namespace vrk1
