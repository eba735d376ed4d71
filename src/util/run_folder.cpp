#include "util/run_folder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_status.h"

namespace vrk1 {
namespace {

constexpr char kPrefix[] = "run-";
constexpr char kKeptName[] = "indexes";

// The owner's process id from a name "run-<pid>-XXXXXX"; nothing for other names.
std::optional<int> OwnerOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0) return std::nullopt;
  const char* first = name.data() + std::strlen(kPrefix);
  const char* last = name.data() + name.size();
  int pid = 0;
  const auto [end, error] = std::from_chars(first, last, pid);
  if (error != std::errc() || end == last || *end != '-' || pid <= 0) return std::nullopt;
  return pid;
}

bool ProcessRuns(int pid) {
  // Our own id: ours, or left by an earlier program with the same id, which a later
  // program with another id sweeps.
  return pid == platform::OwnProcessId() || platform::ProcessAlive(pid);
}

std::string Problem(const std::string& base, const std::string& why) {
  return Oem("Ordner für temporäre Dateien nicht nutzbar: ") + base + " (" + why + ")";
}

}  // namespace

RunFolder::~RunFolder() {
  Remove();
}

void RunFolder::Remove() {
  if (path_.empty()) return;
  (void)platform::RemoveTree(path_);  // a folder already gone is what we wanted
  path_.clear();
}

std::optional<std::string> RunFolder::MakeBelow(const std::string& base, bool ownBase) {
  if (!path_.empty() && base == base_) return std::nullopt;
  Remove();
  base_ = base;
  if (base.empty()) return Problem(base, "kein Ordner angegeben");
  // The default folder sits in a shared place, where a link could lead anywhere.
  const platform::FolderState state =
      platform::ExamineFolder(base, ownBase ? platform::Links::Keep : platform::Links::Follow);
  if (state.error != 0) return Problem(base, std::strerror(state.error));
  if (!state.isFolder) return Problem(base, "kein Ordner");
  if (ownBase && !state.ownedByUserAlone) return Problem(base, "gehört nicht dem Benutzer allein");
  SweepStaleRunFolders(base);
  std::string pattern =
      platform::JoinPath(base, kPrefix + std::to_string(platform::OwnProcessId()) + "-XXXXXX");
  if (const int error = platform::MakeUniqueFolder(pattern); error != 0) {
    return Problem(base, std::strerror(error));
  }
  path_ = pattern;
  // Another user who made the folder first in a shared base could hand us index files of
  // his own making: only a folder of ours alone is used.
  const std::string kept = platform::JoinPath(base, kKeptName);
  const int made = platform::MakePrivateFolder(kept);
  const platform::FolderState keptState = platform::ExamineFolder(kept, platform::Links::Keep);
  keptPath_.clear();
  if ((made == 0 || made == EEXIST) && keptState.isFolder && keptState.ownedByUserAlone) {
    keptPath_ = kept;
  }
  return std::nullopt;
}

int SweepStaleRunFolders(const std::string& base) {
  std::vector<platform::DirectoryEntry> entries;
  (void)platform::ListFolder(base, &entries);  // nothing to sweep in a folder not listed
  int swept = 0;
  for (const platform::DirectoryEntry& entry : entries) {
    const std::optional<int> owner = OwnerOf(entry.name);
    if (!owner || ProcessRuns(*owner) || !entry.folder) continue;
    if (platform::RemoveTree(platform::JoinPath(base, entry.name)) == 0) ++swept;
  }
  return swept;
}

}  // namespace vrk1
