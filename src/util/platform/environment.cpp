#include "util/platform/environment.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/platform/file_status.h"
#include "util/platform/file_system_names.h"

namespace vrk1::platform {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string FolderFromEnvironment(const char* name) {
  return NameFromFileSystem(EnvironmentValue(name));
}

std::string XdgBaseFolder(const char* variable, const std::string& belowHome) {
  const std::string named = FolderFromEnvironment(variable);
  if (named.starts_with('/')) return named;
  if (!HomeProblem().empty()) return {};
  return FolderFromEnvironment("HOME") + "/" + belowHome;
}

std::string HomeProblem() {
  const std::string home = FolderFromEnvironment("HOME");
  if (home.empty()) return "HOME ist nicht gesetzt";
  if (!home.starts_with('/')) return "HOME (" + home + ") ist kein absoluter Pfad";
  if (!IsFolder(home)) return "HOME (" + home + ") ist kein Ordner";
  return {};
}

std::string CurrentFolder() {
  std::error_code error;
  return NameFromFileSystem(std::filesystem::current_path(error).string());
}

std::string ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? CurrentFolder() : NameFromFileSystem(self.parent_path().string());
}

std::vector<std::string> ProgramArguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(NameFromFileSystem(argv[i]));
  return args;
}

}  // namespace vrk1::platform
