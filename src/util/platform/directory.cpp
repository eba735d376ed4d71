#include "util/platform/directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "util/platform/file_system.h"
#include "util/platform/file_system_names.h"
#include "util/platform/oem_letters.h"

namespace vrk1::platform {
namespace {

bool MatchesFrom(std::string_view name, std::string_view mask) {
  // Greedy with one backtrack point: the last "*" seen and where the name stood then.
  size_t n = 0, m = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

std::string FindIgnoringCase(FileSystem& files, const std::string& path) {
  if (files.Exists(path)) return path;
  const std::string wanted = path.substr(path.rfind('/') + 1);  // npos + 1 == 0
  std::vector<DirectoryEntry> entries;
  if (files.List(FolderOf(path), &entries) != 0) return path;
  for (const DirectoryEntry& entry : entries) {
    if (SameOemIgnoringCase(entry.name, wanted)) {
      return path.substr(0, path.size() - wanted.size()) + entry.name;
    }
  }
  return path;
}

std::string FindIgnoringCase(const std::string& path) {
  return FindIgnoringCase(LocalFiles(), path);
}

bool MatchesWildcard(std::string_view name, std::string_view mask) {
  if (name.starts_with('.') && !mask.starts_with('.')) return false;
  return MatchesFrom(name, mask);
}

DeleteResult DeleteMatching(FileSystem& files, const std::string& folder, std::string_view mask) {
  DeleteResult result;
  std::vector<DirectoryEntry> entries;
  result.error = files.List(folder, &entries);
  for (const DirectoryEntry& entry : entries) {
    if (entry.folder || !MatchesWildcard(entry.name, mask)) continue;
    if (const int error = files.Remove(JoinPath(folder, entry.name)); error == 0) {
      ++result.deleted;
    } else {
      ++result.failed;
      result.error = error;
    }
  }
  return result;
}

DeleteResult DeleteMatching(const std::string& folder, std::string_view mask) {
  return DeleteMatching(LocalFiles(), folder, mask);
}

bool FileExists(const std::string& path) {
  return LocalFiles().Exists(path);
}

int ListFolder(const std::string& folder, std::vector<DirectoryEntry>* entries) {
  return LocalFiles().List(folder, entries);
}

int RemoveFile(const std::string& path) {
  return LocalFiles().Remove(path);
}

int RenameFile(const std::string& from, const std::string& to) {
  return LocalFiles().Rename(from, to);
}

std::optional<uint64_t> FreeBytesAt(const std::string& path) {
  return LocalFiles().FreeBytes(path);
}

bool CanCreateBeside(const std::string& path) {
  std::string probe = FileSystemName(JoinPath(FolderOf(path), ".vrk1-name-check.XXXXXX"));
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  return ::unlink(probe.c_str()) == 0;
}

int CreateNewFile(const std::string& path) {
  return LocalFiles().CreateNew(path);
}

int MakeFolders(FileSystem& files, const std::string& path) {
  if (path.empty() || files.Exists(path)) return 0;
  const std::string parent = FolderOf(path);
  if (parent != path) {
    if (const int error = MakeFolders(files, parent); error != 0) return error;
  }
  const int error = files.MakeFolder(path);
  return error == EEXIST ? 0 : error;
}

int MakeFolders(const std::string& path) {
  return MakeFolders(LocalFiles(), path);
}

int RemoveTree(FileSystem& files, const std::string& path) {
  std::vector<DirectoryEntry> entries;
  if (const int error = files.List(path, &entries); error != 0) {
    if (error == ENOENT) return 0;
    // Not a folder: a file or a link, removed itself.
    return error == ENOTDIR ? files.Remove(path) : error;
  }
  int first = 0;
  for (const DirectoryEntry& entry : entries) {
    const std::string inside = JoinPath(path, entry.name);
    const int error = entry.folder ? RemoveTree(files, inside) : files.Remove(inside);
    if (first == 0 && error != 0 && error != ENOENT) first = error;
  }
  if (first != 0) return first;
  const int error = files.RemoveFolder(path);
  return error == ENOENT ? 0 : error;
}

int RemoveTree(const std::string& path) {
  return RemoveTree(LocalFiles(), path);
}

int CopyFile(FileSystem& files, const std::string& from, const std::string& to, CopySync sync) {
  std::unique_ptr<File> source;
  std::unique_ptr<File> target;
  if (const int error = files.Open(from, File::Mode::ReadOnly, &source); error != 0) return error;
  if (const int error = files.Open(to, File::Mode::Create, &target); error != 0) return error;
  constexpr size_t kBlockBytes = size_t{1} << 20;
  std::vector<char> block(kBlockBytes);
  for (uint64_t at = 0;;) {
    size_t got = 0;
    if (const int error = source->ReadAt(at, block.data(), block.size(), &got); error != 0) {
      return error;
    }
    if (got == 0) break;
    if (const int error = target->WriteAt(at, block.data(), got); error != 0) return error;
    at += got;
  }
  if (sync == CopySync::Yes) {
    if (const int error = target->Sync(); error != 0) return error;
  }
  return files.KeepAttributes(from, to);
}

int CopyFile(const std::string& from, const std::string& to) {
  return CopyFile(LocalFiles(), from, to);
}

std::string RandomLetters(size_t count) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::mt19937 generator(seed());
  std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (size_t i = 0; i < count; ++i) letters += kLetters[pick(generator)];
  return letters;
}

int MakeFreshFolder(FileSystem& files, std::string& pattern) {
  constexpr std::string_view kPlaceholder = "XXXXXX";
  if (!pattern.ends_with(kPlaceholder)) return EINVAL;
  const std::string stem = pattern.substr(0, pattern.size() - kPlaceholder.size());
  constexpr int kAttempts = 100;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    const std::string name = stem + RandomLetters(kPlaceholder.size());
    error = files.MakeFolder(name);
    if (error == 0) pattern = name;
  }
  return error;
}

int AllowOwnerWrite(const std::string& path) {
  std::error_code error;
  std::filesystem::permissions(FileSystemName(path), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, error);
  return error.value();
}

int MakeUniqueFolder(std::string& pattern) {
  std::string diskName = FileSystemName(pattern);
  if (::mkdtemp(diskName.data()) == nullptr) return errno;
  pattern = NameFromFileSystem(diskName);
  return 0;
}

}  // namespace vrk1::platform
