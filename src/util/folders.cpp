#include "util/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/file_names.h"

namespace vrk1 {

std::string DefaultTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? NameFromFileSystem(tmp) : "/tmp";
  std::string user;
  if (const passwd* pw = getpwuid(getuid())) user = pw->pw_name;
  if (user.empty()) user = std::to_string(getuid());
  const std::string folder = base + "/vrk1-" + user;
  mkdir(FileSystemName(folder).c_str(), 0700);  // already there, or the run folder reports why not
  return folder;
}

std::string ExecutableFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return NameFromFileSystem(ec ? std::filesystem::current_path(ec).string()
                               : self.parent_path().string());
}

}  // namespace vrk1
