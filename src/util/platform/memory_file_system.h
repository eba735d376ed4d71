#pragma once
// A file system in memory, for fuzzers and tests that should leave no file behind: files
// are byte vectors under their full path, folders are names. The folders "." and "/"
// exist from the start; others are made with MakeFolder.
//
// It behaves as the POSIX one where the engine can tell: errors for missing files and
// folders, a removed file stays readable through the opens it has, locks of two opens
// exclude each other. Nothing else runs at the same time, so waiting for a lock would
// never end: WaitLock fails at once on a conflict. A file mapped with MapShared keeps its
// bytes where they are: it cannot grow beyond the room it had then (EFBIG).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "util/platform/file_system.h"

namespace vrk1::platform {

class MemoryFileSystem final : public FileSystem {
 public:
  MemoryFileSystem();

  // Makes the folder at once; the folder above it must exist.
  void PutFolder(const std::string& folder);
  // Puts a file with these bytes in place of any file of that name.
  void PutFile(const std::string& path, std::string_view bytes);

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
  // Unknown: nothing.
  std::optional<uint64_t> FreeBytes(const std::string& path) override;
  [[nodiscard]] int OpenTemporary(std::unique_ptr<File>* file) override;
  // No groups, modes or links here: checks only that to exists.
  [[nodiscard]] int KeepAttributes(const std::string& from, const std::string& to) override;
  std::string LinkedFile(const std::string& path) override { return path; }
  // Inodes and times are steps of a clock of this file system: every file its own
  // number, every change a later time.
  [[nodiscard]] int Identify(const std::string& path, FileIdentity* identity) override;
  // The bytes of the file path; nothing when there is none.
  std::optional<std::string> Content(const std::string& path) const;

  struct Node;  // one file's bytes and locks, shared by its opens

 private:
  std::shared_ptr<Node> NewNode();

  std::shared_ptr<int64_t> clock_;  // the last step taken; shared with the files
  std::map<std::string, std::shared_ptr<Node>> files_;
  std::set<std::string> folders_;
};

}  // namespace vrk1::platform
