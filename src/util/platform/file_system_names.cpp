#include "util/platform/file_system_names.h"

#include "util/platform/code_page_850.h"

namespace vrk1::platform {

std::string FileSystemName(std::string_view oemName) {
  return Cp850ToUtf8(oemName);
}

std::string NameFromFileSystem(std::string_view fileSystemName) {
  return Utf8ToCp850(fileSystemName);
}

}  // namespace vrk1::platform
