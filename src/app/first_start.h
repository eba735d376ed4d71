#pragma once
// The first start of an installed program for a user who has no configuration yet.
//
// An installed program lies in <prefix>/bin and finds what the package ships in
// <prefix>/share/vrk1: the default configuration vrk1.cfg, the catalogue (catalogue/*.dbf
// with their sources), the help folder and the demo projects. Nothing there is written:
// the user gets a configuration of their own made from the default, naming a copy of
// the catalogue in their data folder, the shipped help folder, and the folder the program
// is started in for projects and drawings.
#include <string>

#include "app/configuration.h"
#include "util/prompts.h"

namespace vrk1 {

// <prefix>/share/vrk1 for a program in <prefix>/bin.
std::string SharedDataFolder(const std::string& executableFolder);
// Whether the program runs from an installed tree: the shipped default configuration
// lies in its shared data folder.
bool IsInstalledProgram(const std::string& executableFolder);

// $XDG_DATA_HOME/vrk1/catalogue (default ~/.local/share/vrk1/catalogue): the user's copy
// of the catalogue; empty when the user has no such folder (platform::HomeProblem says
// why).
std::string UserCatalogueFolder();

// Writes the user's configuration at place from the shipped default in sharedFolder,
// after the shipped catalogue was copied to catalogueFolder (CopyUserCatalogue). False,
// after a message, when the copy or the configuration could not be made: no configuration
// then names a catalogue that is not there, and the next start tries again.
bool MakeUserConfiguration(const ConfigurationPlace& place, const std::string& sharedFolder,
                           const std::string& catalogueFolder, Prompts& prompts,
                           platform::FileSystem& files = platform::LocalFiles());

// Copies the shipped catalogue to catalogueFolder unless that folder exists, so a
// catalogue the user already has (edited, or kept from an earlier version) is never
// replaced. The copy is made in a fresh folder beside it and renamed into place, every
// file and name on the disk first, so it is whole or absent, also after a power loss.
// False after a message naming the cause.
bool CopyUserCatalogue(const std::string& sharedFolder, const std::string& catalogueFolder,
                       Prompts& prompts, platform::FileSystem& files = platform::LocalFiles());

}  // namespace vrk1
