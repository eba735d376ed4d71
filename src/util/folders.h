#pragma once
// Folders and file names the program finds for itself.
#include <string>

namespace vrk1 {

// The private temporary folder vrk1-<user> (mode 0700) inside $TMPDIR or /tmp, created
// when missing. Its name even when it could not be made: the program's run folder below
// it (RunFolder) checks it and names it in the error.
std::string DefaultTempFolder();

// The folder of the running program.
std::string ExecutableFolder();

// Deletes the files in folder whose names start with prefix and end with suffix;
// returns how many were deleted.
int DeleteMatching(const std::string& folder, const std::string& prefix, const std::string& suffix);

// The file `name` in folder, found regardless of case (the program's own files come from
// systems that ignore case); folder/name when no such file is there.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

}  // namespace vrk1
