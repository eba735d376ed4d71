#pragma once
// Where the configuration file lives, and reading and writing it.
#include <string>

#include "util/outcome.h"
#include "util/platform/file_system.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

struct ConfigurationPlace {
  std::string programFolder;  // folder of vrk1.cfg; empty when the user has none
  std::string shortName = "vrk1";
  // Empty without a folder: no file is read or written then, never one in "/".
  std::string Path() const {
    return programFolder.empty() ? std::string() : programFolder + "/" + shortName + ".cfg";
  }
};

// The program folder: the executable's folder when it holds the configuration file or
// is writable (and is not an installed program's), otherwise the user's configuration
// folder.
std::string ProgramFolder(const std::string& executableFolder);
// $XDG_CONFIG_HOME/korvane (default ~/.config/korvane), where the fallback file lives;
// empty when the user has no such folder (platform::HomeProblem says why).
std::string UserConfigurationFolder();

// Reads the configuration from place, then from the user's configuration folder (which
// then becomes the program folder). False, with the settings left at their defaults,
// when neither can be read.
bool ReadConfiguration(ConfigurationPlace& place, Settings& settings,
                       const std::string& currentFolder);

// Writes the whole configuration, trying again after each failure until it works or the
// user gives up (failed). The user's configuration folder is created when needed.
// files: where the file is replaced (tests put faults in the way).
Outcome WriteConfiguration(const ConfigurationPlace& place, const Settings& settings,
                           Prompts& prompts, platform::FileSystem& files = platform::LocalFiles());

// Writes the last search of settings into the configuration file and leaves every other
// entry as the file holds it (settings changed for this run only stay unsaved). Without a
// file the whole configuration of settings is written.
Outcome SaveLastSearch(const ConfigurationPlace& place, const Settings& settings, Prompts& prompts);
// The same for the file format "Werkstoff exportieren" wrote last.
Outcome SaveExportFormat(const ConfigurationPlace& place, const Settings& settings,
                         Prompts& prompts);
// The same for the text viewer's place and size ("Text window left/top/width/height"),
// so that the viewer opens where the user left it also in the next run.
Outcome SaveTextWindow(const ConfigurationPlace& place, const Settings& settings, Prompts& prompts);

}  // namespace vrk1
