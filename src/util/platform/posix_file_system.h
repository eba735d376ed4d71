#pragma once
// The operating system's file system (PosixFile and the system calls on names). Holds no
// state: LocalFiles() is the one every program uses, and tests may make their own.
#include "util/platform/file_system.h"

namespace vrk1::platform {

class PosixFileSystem final : public FileSystem {
 public:
  [[nodiscard]] int Open(const std::string& path, File::Mode mode,
                         std::unique_ptr<File>* file) override;
  bool Exists(const std::string& path) override;
  [[nodiscard]] int CreateNew(const std::string& path) override;
  [[nodiscard]] int Remove(const std::string& path) override;
  [[nodiscard]] int MakeFolder(const std::string& path) override;
  [[nodiscard]] int RemoveFolder(const std::string& path) override;
  [[nodiscard]] int SyncFolder(const std::string& path) override;
  [[nodiscard]] int Rename(const std::string& from, const std::string& to) override;
  [[nodiscard]] int List(const std::string& folder, std::vector<DirectoryEntry>* entries) override;
  std::optional<uint64_t> FreeBytes(const std::string& path) override;
  [[nodiscard]] int OpenTemporary(std::unique_ptr<File>* file) override;
  [[nodiscard]] int KeepAttributes(const std::string& from, const std::string& to) override;
  std::string LinkedFile(const std::string& path) override;
  [[nodiscard]] int Identify(const std::string& path, FileIdentity* identity) override;
};

}  // namespace vrk1::platform
