#pragma once
// What the program asks before it acts: may it read or write there, is a name taken, is a
// folder its user's alone, does a process still run, who is the user. Names are OEM text;
// they pass the file-name edge (file_system_names.h) here.
#include <cstdint>
#include <optional>
#include <string>

#include "util/platform/file_system.h"

namespace vrk1::platform {

// A regular file (or a link to one) this process may read.
bool IsReadableFile(const std::string& path);
// Whether this process may write path, a file or a folder; false when it is missing.
bool IsWritable(const std::string& path);
// A folder (or a link to one) in which this process may create and delete files.
bool IsWritableFolder(const std::string& path);
// Whether the name is taken: a link counts as itself, even one that leads nowhere.
bool NameTaken(const std::string& path);
// A folder (or a link to one).
bool IsFolder(const std::string& path);
// The read-only attribute: the file exists and no one has write permission on it (asked of
// the mode, as the permission test passes for a privileged user).
bool IsReadOnly(const std::string& path);

// The identity of the file path leads to; nothing when it cannot be examined.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

enum class Links { Follow, Keep };
struct FolderState {
  int error = 0;  // errno when path could not be examined; the rest is then false
  bool isFolder = false;
  bool ownedByUserAlone = false;  // belongs to this process's user, closed to everyone else
};
// What path is; with Links::Keep a link is examined itself (and is no folder).
FolderState ExamineFolder(const std::string& path, Links links);

// Creates the folder with mode 0700. Returns 0 or the errno value (EEXIST when it is there).
[[nodiscard]] int MakePrivateFolder(const std::string& path);

int OwnProcessId();
// Whether the process runs, also one of another user.
bool ProcessAlive(int pid);
// The login name of the user running the program, or the user id when it has none.
std::string UserName();

}  // namespace vrk1::platform
