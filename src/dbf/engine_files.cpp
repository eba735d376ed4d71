#include "dbf/engine_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "util/code_pages.h"
#include "util/file_names.h"

namespace vrk1::dbf {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::optional<std::string> UniqueFilename(ErrorReporter& errors, const std::string& folder,
                                          const std::string& prefix, const std::string& extension) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<int> pick(0, sizeof(kLetters) - 2);
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
    const std::string path = JoinPath(folder, name + extension);
    // O_EXCL claims the name atomically; a bare existence test would race.
    const int fd =
        ::open(FileSystemName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return path;
    }
    error = errno;
    if (error != EEXIST) break;
  }
  errors.Report(DosCodeFromErrno(error, true),
                "Fehler beim Anfordern des Dateinamens [UniqueFilename]");
  return std::nullopt;
}

std::optional<int> DeleteFiles(ErrorReporter& errors, const std::string& pattern) {
  const size_t slash = pattern.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
  const std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  auto fail = [&](int error, int count) -> std::optional<int> {
    errors.Report(DosCodeFromErrno(error, true), Oem("Fehler beim Löschen von ") +
                                                     std::to_string(count) +
                                                     " Datei(en) mit Namen wie " + pattern);
    return std::nullopt;
  };
  DIR* dir = ::opendir(folder.empty() ? "/" : FileSystemName(folder).c_str());
  if (dir == nullptr) return fail(errno, 0);
  int deleted = 0;
  int failed = 0;
  int error = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = NameFromFileSystem(entry->d_name);
    if (name == "." || name == ".." || ::fnmatch(mask.c_str(), name.c_str(), FNM_PERIOD) != 0) {
      continue;
    }
    if (::unlink(FileSystemName(JoinPath(folder, name)).c_str()) == 0) {
      ++deleted;
    } else {
      ++failed;
      error = errno;
    }
  }
  ::closedir(dir);
  if (failed > 0) return fail(error, failed);
  return deleted;
}

}  // namespace vrk1::dbf

namespace vrk1::dbf {

std::string FindIgnoringCase(const std::string& path) {
  if (::access(FileSystemName(path).c_str(), F_OK) == 0) return path;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.empty() ? "/" : FileSystemName(folder).c_str());
  if (dir == nullptr) return path;
  std::string found = path;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = NameFromFileSystem(entry->d_name);
    if (::strcasecmp(entryName.c_str(), name.c_str()) == 0) {
      found = slash == std::string::npos ? entryName : path.substr(0, slash + 1) + entryName;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  const size_t slash = path.rfind('/');
  const size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
  return path + extension;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace vrk1::dbf
