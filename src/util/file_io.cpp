#include "util/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "util/file_names.h"
#include "util/io_result.h"

namespace vrk1 {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(FileSystemName(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

int ReplaceFile(const std::string& path, std::string_view content) {
  const std::string target = FileSystemName(path);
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

}  // namespace vrk1
