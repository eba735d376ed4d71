#include "util/platform/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "util/platform/file_system_names.h"

namespace vrk1::platform {
namespace {

constexpr size_t kChunk = 1 << 16;

}  // namespace

LineReader::LineReader(LineReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      at_(std::exchange(other.at_, 0)),
      ended_(std::exchange(other.ended_, false)),
      failure_(std::exchange(other.failure_, 0)) {}

LineReader& LineReader::operator=(LineReader&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    at_ = std::exchange(other.at_, 0);
    ended_ = std::exchange(other.ended_, false);
    failure_ = std::exchange(other.failure_, 0);
  }
  return *this;
}

int LineReader::Open(const std::string& path) {
  Close();
  fd_ = ::open(FileSystemName(path).c_str(), O_RDONLY | O_CLOEXEC);
  return fd_ < 0 ? errno : 0;
}

void LineReader::Close() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  buffer_.clear();
  at_ = 0;
  ended_ = false;
  failure_ = 0;
}

bool LineReader::Fill() {
  if (ended_ || fd_ < 0) return false;
  buffer_.erase(0, at_);
  at_ = 0;
  const size_t kept = buffer_.size();
  buffer_.resize(kept + kChunk);
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_.data() + kept, kChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) failure_ = errno;
  buffer_.resize(kept + static_cast<size_t>(n > 0 ? n : 0));
  if (n <= 0) ended_ = true;
  return n > 0;
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  size_t searched = at_;
  for (;;) {
    const size_t end = buffer_.find('\n', searched);
    if (end != std::string::npos) {
      line.assign(buffer_, at_, end - at_);
      at_ = end + 1;
      return true;
    }
    searched = buffer_.size() - at_;  // relative: Fill moves the rest to the front
    if (!Fill()) break;
    searched = searched + at_;
  }
  if (at_ == buffer_.size() || failure_ != 0) return false;
  line.assign(buffer_, at_, std::string::npos);
  at_ = buffer_.size();
  return true;
}

}  // namespace vrk1::platform
