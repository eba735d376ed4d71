#pragma once
// The edge between the program's file names and the file system's. The program holds
// names as OEM text (code page 850) like every other text; the file system holds UTF-8.
// Every name handed to the operating system passes through FileSystemName, every name
// that comes from it (the current folder, the program's folder, directory listings, the
// command line, the environment) through NameFromFileSystem, so a name typed with
// umlauts is a valid UTF-8 name on disk and a name read from the disk shows its umlauts.
#include <string>
#include <string_view>

namespace vrk1 {

std::string FileSystemName(std::string_view oemName);
// Characters that code page 850 lacks become "?".
std::string NameFromFileSystem(std::string_view fileSystemName);

// A file or folder name as a line of the program's own files holds it: OEM text, as the
// program writes it, or UTF-8 when the line reads as UTF-8 with characters beyond ASCII
// that code page 850 has (a file written by another editor).
std::string NameFromTextLine(std::string_view line);

}  // namespace vrk1
