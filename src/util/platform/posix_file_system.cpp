#include "util/platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "util/platform/fault_file_system.h"
#include "util/platform/file_system_names.h"
#include "util/platform/path_names.h"
#include "util/platform/posix_file.h"

namespace vrk1::platform {

int PosixFileSystem::Open(const std::string& path, File::Mode mode, std::unique_ptr<File>* file) {
  auto opened = std::make_unique<PosixFile>();
  if (const int error = opened->Open(path, mode); error != 0) return error;
  *file = std::move(opened);
  return 0;
}

bool PosixFileSystem::Exists(const std::string& path) {
  return ::access(FileSystemName(path).c_str(), F_OK) == 0;
}

int PosixFileSystem::CreateNew(const std::string& path) {
  const int fd =
      ::open(FileSystemName(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  ::close(fd);
  return 0;
}

int PosixFileSystem::Remove(const std::string& path) {
  return ::unlink(FileSystemName(path).c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::MakeFolder(const std::string& path) {
  return ::mkdir(FileSystemName(path).c_str(), 0777) == 0 ? 0 : errno;
}

int PosixFileSystem::RemoveFolder(const std::string& path) {
  return ::rmdir(FileSystemName(path).c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::SyncFolder(const std::string& path) {
  const int fd = ::open(FileSystemName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return std::rename(FileSystemName(from).c_str(), FileSystemName(to).c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::List(const std::string& folder, std::vector<DirectoryEntry>* entries) {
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

std::optional<uint64_t> PosixFileSystem::FreeBytes(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(FileSystemName(FolderOf(path)).c_str(), &info) != 0) return std::nullopt;
  return uint64_t{info.f_bavail} * info.f_frsize;
}

int PosixFileSystem::OpenTemporary(std::unique_ptr<File>* file) {
  auto opened = std::make_unique<PosixFile>();
  if (const int error = opened->OpenTemporary(); error != 0) return error;
  *file = std::move(opened);
  return 0;
}

// The access ACL travels as its extended attribute, so no ACL library is needed; set after
// the mode, which would otherwise overwrite the ACL's mask.
int PosixFileSystem::KeepAttributes(const std::string& from, const std::string& to) {
  const std::string source = FileSystemName(from);
  const std::string target = FileSystemName(to);
  struct stat old {};
  if (::stat(source.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
  struct stat now {};
  if (::stat(target.c_str(), &now) != 0) return errno;
  // Only the group: the owner is whoever wrote the file, as with any new file.
  if (now.st_gid != old.st_gid) (void)::chown(target.c_str(), static_cast<uid_t>(-1), old.st_gid);
  if (::chmod(target.c_str(), old.st_mode & 07777) != 0) return errno;
  static constexpr char kAccessAcl[] = "system.posix_acl_access";
  char acl[4096];
  const ssize_t size = ::getxattr(source.c_str(), kAccessAcl, acl, sizeof acl);
  if (size > 0 && ::setxattr(target.c_str(), kAccessAcl, acl, static_cast<size_t>(size), 0) != 0 &&
      errno != ENOTSUP && errno != EOPNOTSUPP) {
    return errno;
  }
  return 0;
}

std::string PosixFileSystem::LinkedFile(const std::string& path) {
  const std::string diskPath = FileSystemName(path);
  std::error_code error;
  if (!std::filesystem::is_symlink(diskPath, error)) return path;
  const std::filesystem::path target = std::filesystem::canonical(diskPath, error);
  if (error || !std::filesystem::is_regular_file(target, error)) return path;
  return NameFromFileSystem(target.string());
}

int PosixFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  return IdentifyPath(path, identity);
}

FileSystem& LocalFiles() {
  static PosixFileSystem posix;
#ifdef VRK1_FAULT_INJECTION
  static FileSystem& files = FaultFileSystem::FromEnvironment(posix);
  return files;
#else
  return posix;
#endif
}

}  // namespace vrk1::platform
