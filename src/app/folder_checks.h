#pragma once
// Start-up checks of the configured folders, and the user's subfolder of the data folder.
#include <string>

#include "util/outcome.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {

// Fills empty folders with their defaults (the private temporary folder, the current
// folder) and reports each folder that is missing or not writable; an unusable folder for
// temporary files is asked for again.
void CheckFolders(Settings& settings, Prompts& prompts, const std::string& currentFolder);

// Asks for the user at start and answers the data folder to use: the user's subfolder of
// dataFolder. Cancelled or failed (a refused answer, said) when the program must end.
Result<std::string> AskUserFolder(const std::string& dataFolder, Prompts& prompts);

}  // namespace vrk1
