#include "util/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "util/platform/file_system_names.h"
#include "util/platform/file_writer.h"
#include "util/platform/io_result.h"

namespace vrk1::platform {

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxSize) {
  // Non-blocking, so that opening a FIFO returns at once; the type check then refuses it.
  const int fd = open(FileSystemName(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= maxSize) {
    content.emplace();
    content->reserve(static_cast<size_t>(st.st_size));  // one allocation for a large report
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

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(FileSystemName(a), FileSystemName(b), error) && !error;
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  const auto first = std::filesystem::weakly_canonical(FileSystemName(a), error);
  const auto second = std::filesystem::weakly_canonical(FileSystemName(b), error);
  return !error && first == second;
}

int ReplaceFile(const std::string& keptPath, std::string_view content, FileWriter::Mode mode,
                FileSystem& files) {
  FileWriter writer;
  int error = writer.Open(keptPath, mode, files);
  if (error == 0) {
    writer.Write(content);
    error = writer.Commit(FileWriter::Sync::Yes);
  }
  return error == 0 ? kIoOk : IoResultFromErrno(error, IoDirection::Write);
}

}  // namespace vrk1::platform
