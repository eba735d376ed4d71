#include "app/first_start.h"

#include <vector>

#include "app/configuration_file.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"
#include "util/platform/file_io.h"
#include "util/platform/file_status.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

// The files that make a catalogue: the tables and their memo files.
bool IsCatalogueFile(const std::string& name) {
  const std::string lower = Lower(name);
  return platform::MatchesWildcard(lower, "*.dbf") || platform::MatchesWildcard(lower, "*.dbt");
}

// Copies the catalogue's files into a fresh folder beside target and renames it to
// target. Another program's first start may have made target meanwhile; then that one
// stays and the copy is dropped.
bool CopyCatalogue(const std::string& source, const std::string& target) {
  (void)platform::MakeFolders(platform::FolderOf(target));  // the fresh folder fails without it
  std::string fresh = target + ".new-XXXXXX";
  if (platform::MakeUniqueFolder(fresh) != 0) return false;
  std::vector<platform::DirectoryEntry> entries;
  bool copied = platform::ListFolder(source, &entries) == 0;
  for (const platform::DirectoryEntry& entry : entries) {
    if (!copied) break;
    if (entry.folder || !IsCatalogueFile(entry.name)) continue;
    copied = platform::CopyFile(platform::JoinPath(source, entry.name),
                                platform::JoinPath(fresh, entry.name)) == 0;
  }
  if (copied && platform::RenameFile(fresh, target) == 0) return true;
  (void)platform::RemoveTree(fresh);
  return copied && platform::FileExists(target);
}

std::string UserDataFolder() {
  const std::string xdg = platform::FolderFromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/vrk1";
  const std::string home = platform::FolderFromEnvironment("HOME");
  return (!home.empty() ? home : ".") + "/.local/share/vrk1";
}

}  // namespace

std::string SharedDataFolder(const std::string& executableFolder) {
  return platform::FolderOf(executableFolder) + "/share/vrk1";
}

bool IsInstalledProgram(const std::string& executableFolder) {
  return platform::IsReadableFile(SharedDataFolder(executableFolder) + "/vrk1.cfg");
}

std::string UserCatalogueFolder() {
  return UserDataFolder() + "/catalogue";
}

bool MakeUserConfiguration(const ConfigurationPlace& place, const std::string& sharedFolder,
                           const std::string& catalogueFolder, Prompts& prompts) {
  const std::optional<std::string> shipped = platform::ReadWholeFile(sharedFolder + "/vrk1.cfg");
  if (!shipped) {
    prompts.ErrorMessage("Konfiguration " + sharedFolder + "/vrk1.cfg kann nicht gelesen werden");
    return false;
  }
  if (!platform::FileExists(catalogueFolder) &&
      !CopyCatalogue(sharedFolder + "/catalogue", catalogueFolder)) {
    prompts.ErrorMessage("Werkstoffkatalog " + sharedFolder + "/catalogue kann nicht nach " +
                         catalogueFolder + " kopiert werden !");
  }
  Settings settings;
  // An empty data folder stays empty: each start takes the folder it was started in.
  ParseConfiguration(*shipped, settings, std::string());
  settings.dbfFolder = catalogueFolder;
  settings.dataFolder.clear();
  // The folder the program starts in. (Assigned so: "=" of the literal trips GCC 12's
  // -Wrestrict.)
  settings.cadFolder.assign(1, '.');
  settings.makerFolder = sharedFolder + "/help";
  return WriteConfiguration(place, settings, prompts).IsDone();
}

}  // namespace vrk1
