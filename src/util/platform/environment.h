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

// The folder of an XDG base directory variable (XDG_CONFIG_HOME, XDG_DATA_HOME) when it
// names an absolute path (the XDG base directory specification says to ignore relative
// ones: each working folder would get a configuration of its own), else belowHome in
// HOME; empty when HOME is not set, not an absolute path or no folder, so that no
// ".local" is made in the working folder and no missing home is made anew.
std::string XdgBaseFolder(const char* variable, const std::string& belowHome);
// Why XdgBaseFolder found no folder, for the user (German, OEM); empty when it would.
std::string HomeProblem();

// The current folder; empty when it cannot be told (it was removed).
std::string CurrentFolder();
// The folder of the running program; the current folder when that cannot be told.
std::string ExecutableFolder();

// The program's arguments after its name, as OEM names: a project named on the command
// line is a file name like a typed one.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

}  // namespace vrk1::platform
