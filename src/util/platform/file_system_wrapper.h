#pragma once
// A file system that hands every call to another, for file systems that change a few
// calls of the one below (leveldb's EnvWrapper): the fault file system, and tests that
// step in between two calls of the engine. Borrows base, which must outlive it.
#include "util/platform/file_system.h"

namespace vrk1::platform {

class FileSystemWrapper : public FileSystem {
 public:
  explicit FileSystemWrapper(FileSystem& base) : base_(base) {}

  FileSystem& Base() const { return base_; }

  [[nodiscard]] int Open(const std::string& path, File::Mode mode,
                         std::unique_ptr<File>* file) override {
    return base_.Open(path, mode, file);
  }
  bool Exists(const std::string& path) override { return base_.Exists(path); }
  [[nodiscard]] int CreateNew(const std::string& path) override { return base_.CreateNew(path); }
  [[nodiscard]] int Remove(const std::string& path) override { return base_.Remove(path); }
  [[nodiscard]] int MakeFolder(const std::string& path) override { return base_.MakeFolder(path); }
  [[nodiscard]] int RemoveFolder(const std::string& path) override {
    return base_.RemoveFolder(path);
  }
  [[nodiscard]] int SyncFolder(const std::string& path) override { return base_.SyncFolder(path); }
  [[nodiscard]] int Rename(const std::string& from, const std::string& to) override {
    return base_.Rename(from, to);
  }
  [[nodiscard]] int List(const std::string& folder, std::vector<DirectoryEntry>* entries) override {
    return base_.List(folder, entries);
  }
  std::optional<uint64_t> FreeBytes(const std::string& path) override {
    return base_.FreeBytes(path);
  }
  [[nodiscard]] int OpenTemporary(std::unique_ptr<File>* file) override {
    return base_.OpenTemporary(file);
  }
  [[nodiscard]] int KeepAttributes(const std::string& from, const std::string& to) override {
    return base_.KeepAttributes(from, to);
  }
  std::string LinkedFile(const std::string& path) override { return base_.LinkedFile(path); }
  [[nodiscard]] int Identify(const std::string& path, FileIdentity* identity) override {
    return base_.Identify(path, identity);
  }

 private:
  FileSystem& base_;
};

}  // namespace vrk1::platform
