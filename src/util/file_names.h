#pragma once
// File names as the program's own text files hold them. Names reach the file system
// through the platform, which converts them (util/platform/file_system_names.h).
#include <string>
#include <string_view>

namespace vrk1 {

// A file or folder name as a line of the program's own files holds it: OEM text, as the
// program writes it, or UTF-8 when the line reads as UTF-8 with characters beyond ASCII
// that code page 850 has (a file written by another editor).
std::string NameFromTextLine(std::string_view line);

}  // namespace vrk1
