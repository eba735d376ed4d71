#include "util/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "util/file_names.h"
#include "util/io_result.h"

namespace vrk1::platform {

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize) {
  // Non-blocking, so that opening a FIFO returns at once; the type check then refuses it.
  const int fd = open(FileSystemName(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= maxSize) {
    content.emplace();
    char chunk[1 << 14];
    for (;;) {
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || content->size() + static_cast<size_t>(n) > maxSize) {
        content.reset();  // a read error, or a file that grew past the limit while read
        break;
      }
      if (n == 0) break;
      content->append(chunk, static_cast<size_t>(n));
    }
  }
  close(fd);
  return content;
}

std::string KeptFileTarget(const std::string& path) {
  // A link to a regular file: that file is replaced and the link stays. A link to
  // anything else (a device, nothing) is replaced by the file itself, so a drawing never
  // goes into /dev or a folder the user did not name.
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(path, error);
  if (error || !std::filesystem::is_regular_file(target, error)) return path;
  return target.string();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(FileSystemName(a), FileSystemName(b), error) && !error;
}

int ReplaceFile(const std::string& keptPath, std::string_view content) {
  const std::string target = KeptFileTarget(FileSystemName(keptPath));
  std::string temp = target + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return IoResultFromErrno(errno, IoDirection::Write);
  int code = kIoOk;
  size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      code = IoResultFromErrno(errno, IoDirection::Write);
      break;
    }
    written += static_cast<size_t>(n);
  }
  if (code == kIoOk && fsync(fd) != 0) code = IoResultFromErrno(errno, IoDirection::Write);
  // Keep the permissions a file made the ordinary way would have.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  if (close(fd) != 0 && code == kIoOk) code = IoResultFromErrno(errno, IoDirection::Write);
  if (code == kIoOk && std::rename(temp.c_str(), target.c_str()) != 0) {
    code = IoResultFromErrno(errno, IoDirection::Write);
  }
  if (code != kIoOk) unlink(temp.c_str());
  return code;
}

}  // namespace vrk1::platform
