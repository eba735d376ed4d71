#pragma once
// A file that takes the place of another whole: written under a temporary name beside
// the target and put in place by one rename, so that a kill, a full disk or a failed
// write leaves the old file or the new one, never a mix.
//
// The temporary name is short and fixed in form (".vrk1-XXXXXX.tmp"), so it fits wherever
// the target's name fits. The file is made like any new file (0666 less the umask, the
// folder's default ACL, the folder's group in a setgid folder: never mkstemp's 0600);
// a file it replaces passes on its group, permission bits and access ACL. While written it
// carries a write lock, so a temporary file without one was left by a program that died:
// Begin sweeps those from the folder before it makes its own.
//
// Links: a symbolic link in the target's place is replaced by the new file (outputs the
// program derives never write through a link into a file the user did not name); with
// Links::Follow a link to a regular file leads to that file, which is replaced (a project
// the user opened through a link).
//
// Owns the temporary file until Commit or Abandon; move-only. Errors are errno values.
#include <memory>
#include <string>

#include "util/platform/file_system.h"

namespace vrk1::platform {

class Replacement {
 public:
  enum class Links { Replace, Follow };
  enum class Sync { No, Yes };  // whether Commit waits until the bytes are on the disk

  Replacement() = default;
  ~Replacement() { Abandon(); }
  Replacement(Replacement&& other) noexcept = default;
  Replacement& operator=(Replacement&& other) noexcept;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  // temporaryName: a name of the caller's choosing in the target's folder, for files that
  // must be found again after a kill (which the sweep then leaves alone).
  [[nodiscard]] int Begin(FileSystem& files, const std::string& target,
                          Links links = Links::Replace, const std::string& temporaryName = "");
  bool Active() const { return file_ != nullptr; }
  File& Written() { return *file_; }
  const std::string& Target() const { return target_; }
  const std::string& TemporaryPath() const { return temp_; }

  // What becomes of the temporary file when Commit fails: removed, or left (closed) for
  // whoever finishes the work later (a pack killed half way).
  enum class OnFailure { Remove, Leave };
  // Puts the file in place of the target; on failure the target is left as it was.
  // keepOpen: the file stays open for the caller (taken with TakeFile), with its locks
  // other than the sweep lock.
  [[nodiscard]] int Commit(Sync sync, bool keepOpen = false,
                           OnFailure onFailure = OnFailure::Remove);
  std::unique_ptr<File> TakeFile() { return std::move(kept_); }
  // Closes and removes the temporary file.
  void Abandon();

  // Whether name has the form of a temporary file.
  static bool IsTemporaryName(const std::string& name);
  // Removes the temporary files in folder that no running program is writing.
  static void SweepStale(FileSystem& files, const std::string& folder);
  // Whether the temporary file path exists and no running program is writing it.
  static bool Abandoned(FileSystem& files, const std::string& path);

 private:
  FileSystem* files_ = nullptr;
  std::unique_ptr<File> file_;  // the temporary file, while being written
  std::unique_ptr<File> kept_;  // after a Commit with keepOpen
  std::string target_;
  std::string temp_;
};

}  // namespace vrk1::platform
