#include "util/folders.h"

#include "util/platform/environment.h"
#include "util/platform/file_status.h"

namespace vrk1 {

std::string DefaultTempFolder() {
  const std::string tmp = platform::FolderFromEnvironment("TMPDIR");
  std::string base = !tmp.empty() ? tmp : "/tmp";
  const std::string folder = base + "/vrk1-" + platform::UserName();
  // Already there, or the run folder reports why not.
  static_cast<void>(platform::MakePrivateFolder(folder));
  return folder;
}

}  // namespace vrk1
