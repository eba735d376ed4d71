#include "util/platform/file_status.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "util/platform/file_system_names.h"
#include "util/platform/posix_file.h"

namespace vrk1::platform {

bool IsReadableFile(const std::string& path) {
  const std::string name = FileSystemName(path);
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(name.c_str(), R_OK) == 0;
}

bool IsWritable(const std::string& path) {
  return access(FileSystemName(path).c_str(), W_OK) == 0;
}

bool IsWritableFolder(const std::string& path) {
  const std::string name = FileSystemName(path);
  struct stat st {};
  return stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         access(name.c_str(), W_OK | X_OK) == 0;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
  return lstat(FileSystemName(path).c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(FileSystemName(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsReadOnly(const std::string& path) {
  struct stat st {};
  return stat(FileSystemName(path).c_str(), &st) == 0 &&
         (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  FileIdentity identity;
  if (IdentifyPath(path, &identity) != 0) return std::nullopt;
  return identity;
}

FolderState ExamineFolder(const std::string& path, Links links) {
  const std::string name = FileSystemName(path);
  struct stat st {};
  const int found = links == Links::Keep ? lstat(name.c_str(), &st) : stat(name.c_str(), &st);
  if (found != 0) return FolderState{errno, false, false};
  return FolderState{0, S_ISDIR(st.st_mode), st.st_uid == getuid() && (st.st_mode & 0077) == 0};
}

int MakePrivateFolder(const std::string& path) {
  return mkdir(FileSystemName(path).c_str(), 0700) == 0 ? 0 : errno;
}

int OwnProcessId() {
  return static_cast<int>(getpid());
}

bool ProcessAlive(int pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::string UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw && *pw->pw_name) {
    return NameFromFileSystem(pw->pw_name);
  }
  return std::to_string(getuid());
}

}  // namespace vrk1::platform
