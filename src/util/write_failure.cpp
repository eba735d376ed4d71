#include "util/write_failure.h"

#include "util/code_pages.h"
#include "util/platform/file_status.h"
#include "util/platform/io_result.h"
#include "util/platform/path_names.h"

namespace vrk1 {

std::string WriteFailureMessage(const std::string& path, int code) {
  const std::string parent = platform::ParentOf(path);
  const std::string folder = parent.empty() ? "." : parent;
  if (!platform::IsFolder(folder)) {
    return Oem("Der Ordner \"") + folder + Oem("\" existiert nicht: ") +
           platform::FileNameOf(path) + Oem(" wurde nicht gespeichert !");
  }
  if (const std::optional<std::string> cause = WriteFailureCause(code)) {
    return path + ": " + *cause + " !";
  }
  return Oem("Ungültiger Dateiname \"") + path + "\" !";
}

}  // namespace vrk1
