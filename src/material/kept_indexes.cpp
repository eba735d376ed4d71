#include "material/kept_indexes.h"

#include <chrono>
#include <cstdio>

#include "util/platform/directory.h"
#include "util/platform/file_system.h"

namespace vrk1 {

namespace {

// FNV-1a: the names only need to differ for different tables and states.
uint64_t Hash(const void* data, size_t size, uint64_t hash = 14695981039346656037ULL) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ULL;
  }
  return hash;
}

std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

// Whether the file's bytes are on the disk now.
bool OnDisk(const std::string& path) {
  std::unique_ptr<platform::File> file;
  return platform::LocalFiles().Open(path, platform::File::Mode::ReadOnly, &file) == 0 &&
         file->Sync() == 0;
}

// The part of a kept name shared by every state of the table's index.
std::string TablePrefix(const std::string& table, const std::string& index) {
  return index + "-" + Hex(Hash(table.data(), table.size())) + "-";
}

}  // namespace

std::string KeptIndexes::KeptName(const std::string& table, const std::string& index,
                                  const platform::FileIdentity& identity) {
  uint64_t hash = 14695981039346656037ULL;
  for (const uint64_t part :
       {identity.device, identity.inode, identity.size, static_cast<uint64_t>(identity.modifiedNs),
        static_cast<uint64_t>(identity.changedNs)}) {
    hash = Hash(&part, sizeof part, hash);
  }
  return TablePrefix(table, index) + Hex(hash) + ".ndx";
}

std::optional<platform::FileIdentity> KeptIndexes::Identify(const std::string& table) {
  const std::optional<platform::FileIdentity> identity = platform::IdentifyFile(table);
  if (!identity) return std::nullopt;
  // File times move in coarse steps: a write in the same step as this look would leave
  // them as they are, so a table written moments ago has no identity to keep an index by.
  constexpr int64_t kSettledNs = 2'000'000'000;
  const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
  if (now - identity->modifiedNs < kSettledNs) return std::nullopt;
  return identity;
}

bool KeptIndexes::Claim(const std::string& table, const std::string& index, const std::string& path,
                        const platform::FileIdentity& now) {
  if (folder_.empty()) return false;
  const std::string name = KeptName(table, index, now);
  RemoveOtherStates(table, index, name);
  // Another program of the user may claim it at the same moment: the rename decides.
  return platform::RenameFile(platform::JoinPath(folder_, name), path) == 0;
}

void KeptIndexes::Note(const std::string& table, const std::string& index, const std::string& path,
                       const platform::FileIdentity& before) {
  std::erase_if(noted_, [&path](const Noted& noted) { return noted.path == path; });
  noted_.push_back({table, index, path, before});
}

void KeptIndexes::KeepAll() {
  for (const Noted& noted : noted_) {
    if (folder_.empty() || Identify(noted.table) != noted.before) continue;
    const std::string name = KeptName(noted.table, noted.index, noted.before);
    RemoveOtherStates(noted.table, noted.index, name);
    // Built without waiting for the disk (a crash takes the run folder with it), an index
    // that outlives the run must be on the disk before its new name is. A failure leaves
    // the index in the run folder, which goes with it.
    if (!OnDisk(noted.path)) continue;
    (void)platform::RenameFile(noted.path, platform::JoinPath(folder_, name));
  }
  noted_.clear();
}

void KeptIndexes::RemoveOtherStates(const std::string& table, const std::string& index,
                                    const std::string& keep) {
  std::vector<platform::DirectoryEntry> entries;
  if (platform::ListFolder(folder_, &entries) != 0) return;
  const std::string prefix = TablePrefix(table, index);
  for (const platform::DirectoryEntry& entry : entries) {
    if (!entry.folder && entry.name != keep && entry.name.rfind(prefix, 0) == 0) {
      (void)platform::RemoveFile(platform::JoinPath(folder_, entry.name));
    }
  }
}

}  // namespace vrk1
