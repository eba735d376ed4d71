#include "util/run_folder.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/platform/file_status.h"
#include "util/platform/path_names.h"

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

// Makes a fresh folder claim at most this often when sweeps of other programs take it
// away in the moment before its lock is held.
constexpr int kMakeAttempts = 20;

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
  owner_.reset();
}

int RunFolder::MakeOwnFolder(const std::string& base) {
  platform::FileSystem& files = platform::LocalFiles();
  for (int attempt = 1; attempt <= kMakeAttempts; ++attempt) {
    std::string folder =
        platform::JoinPath(base, kPrefix + std::to_string(platform::OwnProcessId()) + "-XXXXXX");
    if (const int error = platform::MakeUniqueFolder(folder); error != 0) return error;
    // Until its lock is held the folder looks abandoned: another program's sweep may take
    // it (it takes the lock itself first), and then another one is made.
    const std::string owner = platform::JoinPath(folder, kRunFolderOwnerFile);
    std::unique_ptr<platform::File> lock;
    const int opened = files.Open(owner, platform::File::Mode::Create, &lock);
    if (opened != 0 && opened != ENOENT) return opened;
    if (opened == 0 && lock->TryLock(0, 1, platform::File::LockKind::Write).Taken() &&
        platform::StillNamed(files, *lock, owner)) {
      path_ = folder;
      owner_ = std::move(lock);
      return 0;
    }
  }
  return EAGAIN;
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
  if (const int error = MakeOwnFolder(base); error != 0) return Problem(base, std::strerror(error));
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
  platform::FileSystem& files = platform::LocalFiles();
  std::vector<platform::DirectoryEntry> entries;
  (void)platform::ListFolder(base, &entries);  // nothing to sweep in a folder not listed
  int swept = 0;
  for (const platform::DirectoryEntry& entry : entries) {
    const std::optional<int> owner = OwnerOf(entry.name);
    if (!owner || !entry.folder) continue;
    const std::string folder = platform::JoinPath(base, entry.name);
    std::unique_ptr<platform::File> lock;
    const int opened = files.Open(platform::JoinPath(folder, kRunFolderOwnerFile),
                                  platform::File::Mode::ReadWrite, &lock);
    // The owner's lock, taken here, is held while the folder goes: its owner is gone, and
    // a program just making it finds it taken and makes another.
    const bool stale = opened == 0 ? lock->TryLock(0, 1, platform::File::LockKind::Write).Taken()
                                   : opened == ENOENT && !ProcessRuns(*owner);
    if (stale && platform::RemoveTree(folder) == 0) ++swept;
  }
  return swept;
}

}  // namespace vrk1
