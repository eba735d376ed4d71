#pragma once
// The edge between the program's file names and the file system's. The program holds
// names as OEM text (code page 850) like every other text; the file system holds UTF-8.
// The platform's functions take and return OEM names and convert them here themselves:
// every name handed to the operating system passes through FileSystemName, every name
// that comes from it (the current folder, the program's folder, directory listings, the
// command line, the environment) through NameFromFileSystem, so a name typed with
// umlauts is a valid UTF-8 name on disk and a name read from the disk shows its umlauts.
// Code above the platform hands OEM names to the platform and never converts them itself.
#include <string>
#include <string_view>

namespace vrk1::platform {

std::string FileSystemName(std::string_view oemName);
// Characters that code page 850 lacks become "?".
std::string NameFromFileSystem(std::string_view fileSystemName);

}  // namespace vrk1::platform
