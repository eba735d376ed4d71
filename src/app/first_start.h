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
// of the catalogue.
std::string UserCatalogueFolder();

// Writes the user's configuration at place from the shipped default in sharedFolder.
// The shipped catalogue is copied to catalogueFolder only when that folder does not exist
// yet, so a catalogue the user already has (edited, or kept from an earlier version) is
// never replaced. The copy is made in a fresh folder beside it and renamed into place,
// so it is whole or absent. False, after a message, when the configuration could not be
// written; a catalogue that could not be copied is reported and the configuration still
// names the place, where the folder prompt of the database then asks again.
bool MakeUserConfiguration(const ConfigurationPlace& place, const std::string& sharedFolder,
                           const std::string& catalogueFolder, Prompts& prompts);

}  // namespace vrk1
