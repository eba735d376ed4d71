#include "util/platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/platform/file_system_names.h"
#include "util/platform/oem_letters.h"
#include "util/platform/posix_file_system.h"

namespace vrk1::platform {
namespace {

bool MatchesFrom(std::string_view name, std::string_view mask) {
  // Greedy with one backtrack point: the last "*" seen and where the name stood then.
  size_t n = 0, m = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

std::string FindIgnoringCase(FileSystem& files, const std::string& path) {
  if (files.Exists(path)) return path;
  const std::string wanted = path.substr(path.rfind('/') + 1);  // npos + 1 == 0
  std::vector<DirectoryEntry> entries;
  if (files.List(FolderOf(path), &entries) != 0) return path;
  for (const DirectoryEntry& entry : entries) {
    if (SameOemIgnoringCase(entry.name, wanted)) {
      return path.substr(0, path.size() - wanted.size()) + entry.name;
    }
  }
  return path;
}

std::string FindIgnoringCase(const std::string& path) {
  PosixFileSystem files;
  return FindIgnoringCase(files, path);
}

bool MatchesWildcard(std::string_view name, std::string_view mask) {
  if (name.starts_with('.') && !mask.starts_with('.')) return false;
  return MatchesFrom(name, mask);
}

DeleteResult DeleteMatching(FileSystem& files, const std::string& folder, std::string_view mask) {
  DeleteResult result;
  std::vector<DirectoryEntry> entries;
  result.error = files.List(folder, &entries);
  for (const DirectoryEntry& entry : entries) {
    if (entry.folder || !MatchesWildcard(entry.name, mask)) continue;
    if (const int error = files.Remove(JoinPath(folder, entry.name)); error == 0) {
      ++result.deleted;
    } else {
      ++result.failed;
      result.error = error;
    }
  }
  return result;
}

DeleteResult DeleteMatching(const std::string& folder, std::string_view mask) {
  PosixFileSystem files;
  return DeleteMatching(files, folder, mask);
}

bool FileExists(const std::string& path) {
  return ::access(FileSystemName(path).c_str(), F_OK) == 0;
}

int ListFolder(const std::string& folder, std::vector<DirectoryEntry>* entries) {
  const std::string diskFolder = FileSystemName(folder);
  DIR* dir = ::opendir(diskFolder.c_str());
  if (dir == nullptr) return errno;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat info {};
      const std::string path = diskFolder + "/" + entry->d_name;
      isFolder = ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    entries->push_back({NameFromFileSystem(name), isFolder});
  }
  ::closedir(dir);
  return 0;
}

int RemoveFile(const std::string& path) {
  return ::unlink(FileSystemName(path).c_str()) == 0 ? 0 : errno;
}

int RenameFile(const std::string& from, const std::string& to) {
  return std::rename(FileSystemName(from).c_str(), FileSystemName(to).c_str()) == 0 ? 0 : errno;
}

std::optional<uint64_t> FreeBytesAt(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(FileSystemName(FolderOf(path)).c_str(), &info) != 0) return std::nullopt;
  return uint64_t{info.f_bavail} * info.f_frsize;
}

bool CanCreateBeside(const std::string& path) {
  std::string probe = FileSystemName(JoinPath(FolderOf(path), ".vrk1-name-check.XXXXXX"));
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  return ::unlink(probe.c_str()) == 0;
}

int CreateNewFile(const std::string& path) {
  const int fd =
      ::open(FileSystemName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(FileSystemName(path), error);
  return error.value();
}

int RemoveTree(const std::string& path) {
  std::error_code error;
  std::filesystem::remove_all(FileSystemName(path), error);
  return error.value();
}

int CopyFile(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy_file(FileSystemName(from), FileSystemName(to),
                             std::filesystem::copy_options::overwrite_existing, error);
  return error.value();
}

int AllowOwnerWrite(const std::string& path) {
  std::error_code error;
  std::filesystem::permissions(FileSystemName(path), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, error);
  return error.value();
}

int MakeUniqueFolder(std::string& pattern) {
  std::string diskName = FileSystemName(pattern);
  if (::mkdtemp(diskName.data()) == nullptr) return errno;
  pattern = NameFromFileSystem(diskName);
  return 0;
}

}  // namespace vrk1::platform
