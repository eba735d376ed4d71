#pragma once
// The running program's own temporary subfolder, so that two programs never share a file
// (the index files, the PLOTRUN drawing and every other fixed temporary name live there).
//
// The subfolder is "run-<pid>-XXXXXX" below the temporary folder, made with mkdtemp (mode
// 0700). Owns it: the destructor removes it with everything in it. While the program runs
// it holds a write lock on the file ".owner" in it; the lock goes with the process, also
// after kill -9. Subfolders whose lock nobody holds are swept before a new one is made:
// the process id in the name tells nothing in another PID namespace (a container) or on
// another host sharing the folder, and it is asked only of folders without that file
// (made by older programs).
#include <memory>
#include <optional>
#include <string>

#include "util/platform/file_system.h"

namespace vrk1 {

class RunFolder {
 public:
  RunFolder() = default;
  ~RunFolder();
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // Makes the subfolder below base unless it is already there (a new base moves it).
  // On failure: a message (OEM) that names the folder, and Path() is empty; nothing is
  // ever placed in another folder instead. ownBase: base must also belong to the user and
  // be closed to others (the default vrk1-<user> inside a shared folder).
  [[nodiscard]] std::optional<std::string> MakeBelow(const std::string& base, bool ownBase);
  // The subfolder, empty while there is none.
  const std::string& Path() const { return path_; }
  // The folder below the same base that outlives the run ("indexes", mode 0700, the
  // user's alone): index files kept for the next start. Empty when it cannot be had.
  const std::string& KeptPath() const { return keptPath_; }

 private:
  void Remove();
  // Makes the subfolder and takes its owner's lock; 0 or the errno value.
  int MakeOwnFolder(const std::string& base);

  std::string base_;
  std::string path_;
  std::string keptPath_;
  std::unique_ptr<platform::File> owner_;  // holds the owner's lock while path_ is ours
};

// The file in a run folder whose lock its owner holds.
inline constexpr char kRunFolderOwnerFile[] = ".owner";

// Removes the run subfolders below base whose owner is gone; returns how many.
int SweepStaleRunFolders(const std::string& base);

}  // namespace vrk1
