#include "app/configuration.h"

#include "app/configuration_file.h"
#include "app/first_start.h"
#include "util/platform/directory.h"
#include "util/platform/environment.h"
#include "util/platform/file_io.h"
#include "util/platform/file_status.h"
#include "util/platform/io_result.h"

namespace vrk1 {

std::string UserConfigurationFolder() {
  const std::string config = platform::XdgBaseFolder("XDG_CONFIG_HOME", ".config");
  return config.empty() ? std::string() : config + "/korvane";
}

std::string ProgramFolder(const std::string& executableFolder) {
  if (platform::FileExists(executableFolder + "/vrk1.cfg")) {
    return executableFolder;
  }
  // An installed program's folder belongs to the system, also when the user (root) may
  // write it: each user keeps a configuration of their own.
  if (!IsInstalledProgram(executableFolder) && platform::IsWritable(executableFolder)) {
    return executableFolder;
  }
  return UserConfigurationFolder();
}

bool ReadConfiguration(ConfigurationPlace& place, Settings& settings,
                       const std::string& currentFolder) {
  auto text = platform::ReadWholeFile(place.Path());
  if (!text) {
    // No user folder (no home): no fallback file either.
    ConfigurationPlace fallback{UserConfigurationFolder(), place.shortName};
    text = platform::ReadWholeFile(fallback.Path());
    if (!text) return false;
    place = fallback;
  }
  ParseConfiguration(*text, settings, currentFolder);
  return true;
}

Outcome WriteConfiguration(const ConfigurationPlace& place, const Settings& settings,
                           Prompts& prompts, platform::FileSystem& files) {
  const std::string text = FormatConfiguration(settings);
  return prompts.CreateWithRetry([&] {
    (void)platform::MakeFolders(place.programFolder);  // the write reports a missing folder
    return platform::ReplaceFile(place.Path(), text, platform::FileWriter::Mode::ReplaceLinked,
                                 files);
  });
}

namespace {

// Writes the entries take copies from settings into the file's configuration.
Outcome SaveEntries(const ConfigurationPlace& place, const Settings& settings, Prompts& prompts,
                    void (*take)(const Settings& from, Settings& into)) {
  const std::optional<std::string> text = platform::ReadWholeFile(place.Path());
  if (!text) return WriteConfiguration(place, settings, prompts);
  Settings stored;
  // No folder stands in for an empty data folder: the file keeps it empty.
  ParseConfiguration(*text, stored, std::string());
  take(settings, stored);
  return WriteConfiguration(place, stored, prompts);
}

}  // namespace

Outcome SaveLastSearch(const ConfigurationPlace& place, const Settings& settings,
                       Prompts& prompts) {
  return SaveEntries(place, settings, prompts, [](const Settings& from, Settings& into) {
    into.lastSearchCriteria = from.lastSearchCriteria;
    into.lastSearchFilter = from.lastSearchFilter;
  });
}

Outcome SaveExportFormat(const ConfigurationPlace& place, const Settings& settings,
                         Prompts& prompts) {
  return SaveEntries(place, settings, prompts, [](const Settings& from, Settings& into) {
    into.materialExportFormat = from.materialExportFormat;
  });
}

Outcome SaveTextWindow(const ConfigurationPlace& place, const Settings& settings,
                       Prompts& prompts) {
  return SaveEntries(place, settings, prompts, [](const Settings& from, Settings& into) {
    into.textWindow = from.textWindow;
  });
}

}  // namespace vrk1
