#include "util/platform/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "util/file_names.h"
#include "util/oem_letters.h"

namespace vrk1::platform {
namespace {

// The folder part of a path ("." for a bare name, "/" for a file in the root) and the name.
struct PathParts {
  std::string folder;
  std::string name;
};

PathParts Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Closes the listing on every way out.
class FolderListing {
 public:
  explicit FolderListing(const std::string& folder)
      : dir_(::opendir(FileSystemName(folder).c_str())), error_(dir_ == nullptr ? errno : 0) {}
  ~FolderListing() {
    if (dir_ != nullptr) ::closedir(dir_);
  }
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  int Error() const { return error_; }
  // The next entry (OEM name) other than "." and ".."; nullptr at the end.
  const dirent* Next() {
    while (dir_ != nullptr) {
      const dirent* entry = ::readdir(dir_);
      if (entry == nullptr) return nullptr;
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") return entry;
    }
    return nullptr;
  }

 private:
  DIR* dir_;
  int error_;
};

bool IsFolder(const std::string& folder, const dirent& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type == DT_DIR;
  struct stat info {};
  const std::string path = FileSystemName(JoinPath(folder, NameFromFileSystem(entry.d_name)));
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FindIgnoringCase(const std::string& path) {
  if (::access(FileSystemName(path).c_str(), F_OK) == 0) return path;
  const PathParts parts = Split(path);
  FolderListing listing(parts.folder);
  while (const dirent* entry = listing.Next()) {
    const std::string name = NameFromFileSystem(entry->d_name);
    if (SameOemIgnoringCase(name, parts.name)) {
      return path.substr(0, path.size() - parts.name.size()) + name;
    }
  }
  return path;
}

bool MatchesWildcard(std::string_view name, std::string_view mask) {
  if (name.starts_with('.') && !mask.starts_with('.')) return false;
  return MatchesFrom(name, mask);
}

DeleteResult DeleteMatching(const std::string& folder, std::string_view mask) {
  DeleteResult result;
  FolderListing listing(folder);
  result.error = listing.Error();
  while (const dirent* entry = listing.Next()) {
    const std::string name = NameFromFileSystem(entry->d_name);
    if (!MatchesWildcard(name, mask) || IsFolder(folder, *entry)) continue;
    if (::unlink(FileSystemName(JoinPath(folder, name)).c_str()) == 0) {
      ++result.deleted;
    } else {
      ++result.failed;
      result.error = errno;
    }
  }
  return result;
}

int RemoveFile(const std::string& path) {
  return ::unlink(FileSystemName(path).c_str()) == 0 ? 0 : errno;
}

int RenameFile(const std::string& from, const std::string& to) {
  return std::rename(FileSystemName(from).c_str(), FileSystemName(to).c_str()) == 0 ? 0 : errno;
}

std::optional<uint64_t> FreeBytes(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(FileSystemName(Split(path).folder).c_str(), &info) != 0) return std::nullopt;
  return uint64_t{info.f_bavail} * info.f_frsize;
}

bool CanCreateBeside(const std::string& path) {
  std::string probe = FileSystemName(JoinPath(Split(path).folder, ".vrk1-name-check.XXXXXX"));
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

int MakeUniqueFolder(std::string& pattern) {
  std::string diskName = FileSystemName(pattern);
  if (::mkdtemp(diskName.data()) == nullptr) return errno;
  pattern = NameFromFileSystem(diskName);
  return 0;
}

}  // namespace vrk1::platform
