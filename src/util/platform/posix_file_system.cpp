#include "util/platform/posix_file_system.h"

#include "util/platform/directory.h"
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

}  // namespace vrk1::platform
