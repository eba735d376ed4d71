#include "app/first_start.h"

#include <memory>
#include <vector>

#include "app/configuration_file.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"
#include "util/platform/file_io.h"
#include "util/platform/file_status.h"
#include "util/platform/io_result.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr char kFreshSuffix[] = ".new-";
// Times the copy lock is taken on a file another first start removed meanwhile.
constexpr int kLockAttempts = 20;

// The files that make a catalogue: the tables and their memo files.
bool IsCatalogueFile(const std::string& name) {
  const std::string lower = Lower(name);
  return platform::MatchesWildcard(lower, "*.dbf") || platform::MatchesWildcard(lower, "*.dbt");
}

// Under the copy lock: the folders of first starts killed on the way go, and the copy is
// made. 0 or the errno value.
int CopyCatalogueLocked(platform::FileSystem& files, const std::string& source,
                        const std::string& target) {
  if (files.Exists(target)) return 0;
  const std::string parent = platform::FolderOf(target);
  const std::string freshPrefix = platform::FileNameOf(target) + kFreshSuffix;
  std::vector<platform::DirectoryEntry> entries;
  if (files.List(parent, &entries) == 0) {
    for (const platform::DirectoryEntry& entry : entries) {
      if (entry.folder && entry.name.starts_with(freshPrefix)) {
        // A half copy left behind only costs room: the fresh copy below does not need it gone.
        (void)platform::RemoveTree(files, platform::JoinPath(parent, entry.name));
      }
    }
  }
  std::string fresh = target + kFreshSuffix + "XXXXXX";
  if (const int error = platform::MakeFreshFolder(files, fresh); error != 0) return error;
  entries.clear();
  int error = files.List(source, &entries);
  for (const platform::DirectoryEntry& entry : entries) {
    if (error != 0) break;
    if (entry.folder || !IsCatalogueFile(entry.name)) continue;
    error = platform::CopyFile(files, platform::JoinPath(source, entry.name),
                               platform::JoinPath(fresh, entry.name), platform::CopySync::Yes);
  }
  if (error == 0) error = files.SyncFolder(fresh);
  if (error == 0) error = files.Rename(fresh, target);
  if (error == 0) return files.SyncFolder(parent);
  // The copy's failure is the one to report; a half copy left is swept by the next start.
  (void)platform::RemoveTree(files, fresh);
  return error;
}

// Copies the catalogue's files into a fresh folder beside target and renames it to
// target. Each file and then the folder are on the disk before the rename, and the parent
// folder after it: a power loss soon after a first start otherwise left empty tables under
// the catalogue's name, which no later start copies again. One first start at a time
// copies (the lock on target + ".lock"), so the fresh folders of first starts that were
// killed can be swept. Another program's first start may have made target meanwhile; then
// that one stays. 0 or the errno value.

int CopyCatalogue(platform::FileSystem& files, const std::string& source,
                  const std::string& target) {
  if (const int error = platform::MakeFolders(files, platform::FolderOf(target)); error != 0) {
    return error;
  }
  const std::string lockPath = target + ".lock";
  std::unique_ptr<platform::File> lock;
  for (int attempt = 1;; ++attempt) {
    if (const int error = files.Open(lockPath, platform::File::Mode::Create, &lock); error != 0) {
      return error;
    }
    const platform::LockResult held = lock->WaitLock(0, 1, platform::File::LockKind::Write);
    if (!held.Taken()) return held.Error();
    // The one before removes the file it held when done: the lock must be on the file the
    // name leads to now.
    if (platform::StillNamed(files, *lock, lockPath)) break;
    if (attempt == kLockAttempts) return EBUSY;
  }
  const int error = CopyCatalogueLocked(files, source, target);
  (void)files.Remove(lockPath);  // a lock file left is taken by the next first start
  return error;
}

}  // namespace

std::string SharedDataFolder(const std::string& executableFolder) {
  return platform::FolderOf(executableFolder) + "/share/vrk1";
}

bool IsInstalledProgram(const std::string& executableFolder) {
  return platform::IsReadableFile(SharedDataFolder(executableFolder) + "/vrk1.cfg");
}

std::string UserCatalogueFolder() {
  const std::string data = platform::XdgBaseFolder("XDG_DATA_HOME", ".local/share");
  return data.empty() ? std::string() : data + "/vrk1/catalogue";
}

bool MakeUserConfiguration(const ConfigurationPlace& place, const std::string& sharedFolder,
                           const std::string& catalogueFolder, Prompts& prompts,
                           platform::FileSystem& files) {
  const std::optional<std::string> shipped = platform::ReadWholeFile(sharedFolder + "/vrk1.cfg");
  if (!shipped) {
    prompts.ErrorMessage("Konfiguration " + sharedFolder + "/vrk1.cfg kann nicht gelesen werden");
    return false;
  }
  // A configuration naming a catalogue that is not there made every later start fail:
  // without the copy none is written, and the next start tries again.
  if (!CopyUserCatalogue(sharedFolder, catalogueFolder, prompts, files)) return false;
  Settings settings;
  // An empty data folder stays empty: each start takes the folder it was started in.
  ParseConfiguration(*shipped, settings, std::string());
  settings.dbfFolder = catalogueFolder;
  settings.dataFolder.clear();
  // The folder the program starts in. (Assigned so: "=" of the literal trips GCC 12's
  // -Wrestrict.)
  settings.cadFolder.assign(1, '.');
  settings.makerFolder = sharedFolder + "/help";
  return WriteConfiguration(place, settings, prompts, files).IsDone();
}

bool CopyUserCatalogue(const std::string& sharedFolder, const std::string& catalogueFolder,
                       Prompts& prompts, platform::FileSystem& files) {
  if (files.Exists(catalogueFolder)) return true;
  const std::string source = sharedFolder + "/catalogue";
  if (const int error = CopyCatalogue(files, source, catalogueFolder); error != 0) {
    prompts.ErrorMessage("Werkstoffkatalog " + source + " kann nicht nach " + catalogueFolder +
                         " kopiert werden (" + ErrorName(error) + ") !");
    return false;
  }
  return true;
}

}  // namespace vrk1
