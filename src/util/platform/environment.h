#pragma once
// What the process was given: environment variables, the current folder, the program's
// own folder and the command line, read only here. Names come back as OEM text.
#include <string>
#include <vector>

namespace vrk1::platform {

// The value of an environment variable as the file system's bytes (UTF-8 on the systems we
// run on); empty when it is not set or set empty. For words such as LANG.
std::string EnvironmentValue(const char* name);
// A folder named by an environment variable (HOME, TMPDIR, XDG_CONFIG_HOME), as an OEM name;
// empty when it is not set or set empty.
std::string FolderFromEnvironment(const char* name);

// The current folder; empty when it cannot be told (it was removed).
std::string CurrentFolder();
// The folder of the running program; the current folder when that cannot be told.
std::string ExecutableFolder();

// The program's arguments after its name, as OEM names: a project named on the command
// line is a file name like a typed one.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

}  // namespace vrk1::platform
