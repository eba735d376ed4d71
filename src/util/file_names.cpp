#include "util/file_names.h"

#include "util/code_pages.h"

namespace vrk1 {

std::string FileSystemName(std::string_view oemName) {
  return Cp850ToUtf8(oemName);
}

std::string NameFromFileSystem(std::string_view fileSystemName) {
  return Utf8ToCp850(fileSystemName);
}

}  // namespace vrk1
