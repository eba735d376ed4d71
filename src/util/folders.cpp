#include "util/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "util/file_names.h"
#include "util/strings.h"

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

int DeleteMatching(const std::string& folder, const std::string& prefix,
                   const std::string& suffix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  int deleted = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(FileSystemName(folder), ec)) {
    const std::string name = NameFromFileSystem(entry.path().filename().string());
    if (name.size() < prefix.size() + suffix.size()) continue;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    if (entry.is_regular_file(ec) && fs::remove(entry.path(), ec)) ++deleted;
  }
  return deleted;
}

std::string FindFileNoCase(const std::string& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path exact = fs::path(folder) / name;
  std::error_code ec;
  if (fs::exists(FileSystemName(exact.string()), ec)) return exact.string();
  const std::string wanted = Upper(name);
  for (fs::directory_iterator it(FileSystemName(folder), ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string entry = NameFromFileSystem(it->path().filename().string());
    if (Upper(entry) == wanted) return (fs::path(folder) / entry).string();
  }
  return exact.string();
}

}  // namespace vrk1
