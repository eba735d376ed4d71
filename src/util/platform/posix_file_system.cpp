#include "util/platform/posix_file_system.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/platform/directory.h"
#include "util/platform/fault_file_system.h"
#include "util/platform/file_system_names.h"
#include "util/platform/posix_file.h"

namespace vrk1::platform {

int PosixFileSystem::Open(const std::string& path, File::Mode mode, std::unique_ptr<File>* file) {
  auto opened = std::make_unique<PosixFile>();
  if (const int error = opened->Open(path, mode); error != 0) return error;
  *file = std::move(opened);
  return 0;
}

bool PosixFileSystem::Exists(const std::string& path) {
  return FileExists(path);
}

int PosixFileSystem::CreateNew(const std::string& path) {
  return CreateNewFile(path);
}

int PosixFileSystem::Remove(const std::string& path) {
  return RemoveFile(path);
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
  return RenameFile(from, to);
}

int PosixFileSystem::List(const std::string& folder, std::vector<DirectoryEntry>* entries) {
  return ListFolder(folder, entries);
}

std::optional<uint64_t> PosixFileSystem::FreeBytes(const std::string& path) {
  return FreeBytesAt(path);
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
