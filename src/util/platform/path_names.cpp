#include "util/platform/path_names.h"

#include <algorithm>
#include <filesystem>

namespace vrk1::platform {
namespace {

// std::filesystem::path holds the bytes as they are on POSIX, so an OEM name passes
// through it unchanged.
using Path = std::filesystem::path;

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ParentOf(const std::string& path) {
  return Path(path).parent_path().string();
}

std::string FileNameOf(const std::string& path) {
  return Path(path).filename().string();
}

std::string StemOf(const std::string& path) {
  return Path(path).stem().string();
}

bool HasExtension(const std::string& path) {
  return Path(path).has_extension();
}

bool FileNameHasDot(const std::string& path) {
  return FileNameOf(path).find('.') != std::string::npos;
}

std::string WithExtension(const std::string& path, const std::string& extension) {
  return Path(path).replace_extension(extension).string();
}

std::string WithTypeExtension(const std::string& path, const std::string& extension) {
  const std::string name = FileNameOf(path);
  const std::string ending = "." + extension;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  const bool has =
      name.size() > ending.size() &&
      std::equal(ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
                 [&](char a, char b) { return lower(a) == lower(b); });
  return has ? path : path + ending;
}

}  // namespace vrk1::platform
