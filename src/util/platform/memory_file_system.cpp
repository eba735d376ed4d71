#include "util/platform/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "util/platform/directory.h"

namespace vrk1::platform {

struct MemoryFileSystem::Node {
  struct Lock {
    const File* owner;
    uint64_t offset;
    uint64_t length;  // 0: to the end of any file
    File::LockKind kind;
  };
  explicit Node(std::shared_ptr<int64_t> clock)
      : clock(std::move(clock)), inode(static_cast<uint64_t>(++*this->clock)) {}
  // A change moves the file's times: a step of the file system's clock.
  void Touch() { changed = ++*clock; }

  std::shared_ptr<int64_t> clock;  // the file system's, shared by its files
  uint64_t inode;
  int64_t changed = 0;
  std::vector<uint8_t> bytes;
  std::vector<Lock> locks;
  bool mapped = false;  // bytes must not move
};

namespace {

using Node = MemoryFileSystem::Node;

bool Overlap(const Node::Lock& lock, uint64_t offset, uint64_t length) {
  const auto endOf = [](uint64_t from, uint64_t n) { return n == 0 ? UINT64_MAX : from + n; };
  return lock.offset < endOf(offset, length) && offset < endOf(lock.offset, lock.length);
}

FileIdentity IdentityOf(const Node& node) {
  return FileIdentity{0, node.inode, node.bytes.size(), node.changed, node.changed};
}

class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<Node> node, bool readOnly)
      : node_(std::move(node)), readOnly_(readOnly) {}
  ~MemoryFile() override { (void)Unlock(0, 0); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const override {
    const std::vector<uint8_t>& bytes = node_->bytes;
    *got = offset >= bytes.size() ? 0 : std::min<uint64_t>(size, bytes.size() - offset);
    if (*got > 0) std::memcpy(data, bytes.data() + offset, *got);
    return 0;
  }
  int WriteAt(uint64_t offset, const void* data, size_t size) override {
    if (readOnly_) return EBADF;
    if (offset + size > node_->bytes.size()) {
      if (const int error = Resize(offset + size); error != 0) return error;
    }
    if (size > 0) std::memcpy(node_->bytes.data() + offset, data, size);
    node_->Touch();
    return 0;
  }
  int Size(uint64_t* size) const override {
    *size = node_->bytes.size();
    return 0;
  }
  int Truncate(uint64_t size) override { return readOnly_ ? EINVAL : Resize(size); }
  int Sync() override { return 0; }
  int Identify(FileIdentity* identity) const override {
    *identity = IdentityOf(*node_);
    return 0;
  }
  void MapForReading() override {}
  bool Maps(uint64_t offset, size_t size) const override {
    return size <= node_->bytes.size() && offset <= node_->bytes.size() - size;
  }
  void Prefetch(uint64_t, size_t) const override {}
  void* MapShared(size_t size) override {
    if (node_->bytes.size() < size && Resize(size) != 0) return nullptr;
    node_->mapped = true;
    return node_->bytes.data();
  }

  LockResult TryLock(uint64_t offset, uint64_t length, LockKind kind) override {
    for (const Node::Lock& lock : node_->locks) {
      if (lock.owner != this && Overlap(lock, offset, length) &&
          (kind == LockKind::Write || lock.kind == LockKind::Write)) {
        return LockResult(EAGAIN);
      }
    }
    (void)Unlock(offset, length);
    node_->locks.push_back({this, offset, length, kind});
    return LockResult();
  }
  LockResult WaitLock(uint64_t offset, uint64_t length, LockKind kind) override {
    return TryLock(offset, length, kind);
  }
  int Unlock(uint64_t offset, uint64_t length) override {
    std::erase_if(node_->locks, [&](const Node::Lock& lock) {
      return lock.owner == this && Overlap(lock, offset, length);
    });
    return 0;
  }

 private:
  int Resize(uint64_t size) {
    if (node_->mapped && size > node_->bytes.capacity()) return EFBIG;
    if (size > node_->bytes.max_size()) return EFBIG;
    node_->bytes.resize(size);
    node_->Touch();
    return 0;
  }

  std::shared_ptr<Node> node_;
  bool readOnly_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() : clock_(std::make_shared<int64_t>(0)), folders_{".", "/"} {}

std::shared_ptr<Node> MemoryFileSystem::NewNode() {
  return std::make_shared<Node>(clock_);
}

void MemoryFileSystem::PutFolder(const std::string& folder) {
  folders_.insert(folder);
}

void MemoryFileSystem::PutFile(const std::string& path, std::string_view bytes) {
  auto node = NewNode();
  node->bytes.assign(bytes.begin(), bytes.end());
  files_[path] = std::move(node);
}

int MemoryFileSystem::Open(const std::string& path, File::Mode mode, std::unique_ptr<File>* file) {
  if (folders_.contains(path)) return EACCES;
  auto found = files_.find(path);
  if (mode == File::Mode::Create) {
    if (!folders_.contains(FolderOf(path))) return ENOENT;
    if (found == files_.end()) {
      found = files_.emplace(path, NewNode()).first;
    } else if (found->second->mapped) {
      return EFBIG;  // its bytes must stay where they are
    } else {
      found->second->bytes.clear();
      found->second->Touch();
    }
  } else if (found == files_.end()) {
    return ENOENT;
  }
  *file = std::make_unique<MemoryFile>(found->second, mode == File::Mode::ReadOnly);
  return 0;
}

bool MemoryFileSystem::Exists(const std::string& path) {
  return files_.contains(path) || folders_.contains(path);
}

int MemoryFileSystem::CreateNew(const std::string& path) {
  if (!folders_.contains(FolderOf(path))) return ENOENT;
  if (Exists(path)) return EEXIST;
  files_.emplace(path, NewNode());
  return 0;
}

int MemoryFileSystem::Remove(const std::string& path) {
  if (folders_.contains(path)) return EISDIR;
  return files_.erase(path) == 1 ? 0 : ENOENT;
}

int MemoryFileSystem::MakeFolder(const std::string& path) {
  if (Exists(path)) return EEXIST;
  if (!folders_.contains(FolderOf(path))) return ENOENT;
  folders_.insert(path);
  return 0;
}

int MemoryFileSystem::RemoveFolder(const std::string& path) {
  if (files_.contains(path)) return ENOTDIR;
  if (!folders_.contains(path)) return ENOENT;
  std::vector<DirectoryEntry> entries;
  (void)List(path, &entries);
  if (!entries.empty()) return ENOTEMPTY;
  folders_.erase(path);
  return 0;
}

int MemoryFileSystem::SyncFolder(const std::string& path) {
  return folders_.contains(path) ? 0 : ENOENT;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  const auto found = files_.find(from);
  if (found == files_.end()) return ENOENT;
  if (!folders_.contains(FolderOf(to))) return ENOENT;
  if (folders_.contains(to)) return EISDIR;
  std::shared_ptr<Node> node = found->second;
  files_.erase(found);
  node->Touch();
  files_[to] = std::move(node);
  return 0;
}

int MemoryFileSystem::List(const std::string& folder, std::vector<DirectoryEntry>* entries) {
  if (!folders_.contains(folder)) return ENOENT;
  const auto nameIn = [&](const std::string& path) -> std::optional<std::string> {
    if (path == folder || FolderOf(path) != folder) return std::nullopt;
    return path.substr(path.rfind('/') + 1);  // npos + 1 == 0
  };
  for (const auto& [path, node] : files_) {
    if (const auto name = nameIn(path)) entries->push_back({*name, false});
  }
  for (const std::string& path : folders_) {
    if (const auto name = nameIn(path)) entries->push_back({*name, true});
  }
  return 0;
}

std::optional<uint64_t> MemoryFileSystem::FreeBytes(const std::string&) {
  return std::nullopt;
}

int MemoryFileSystem::OpenTemporary(std::unique_ptr<File>* file) {
  *file = std::make_unique<MemoryFile>(NewNode(), false);
  return 0;
}

int MemoryFileSystem::KeepAttributes(const std::string&, const std::string& to) {
  return files_.count(to) != 0 ? 0 : ENOENT;
}

int MemoryFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  const auto found = files_.find(path);
  if (found == files_.end()) return folders_.contains(path) ? EISDIR : ENOENT;
  *identity = IdentityOf(*found->second);
  return 0;
}

std::optional<std::string> MemoryFileSystem::Content(const std::string& path) const {
  const auto found = files_.find(path);
  if (found == files_.end()) return std::nullopt;
  return std::string(found->second->bytes.begin(), found->second->bytes.end());
}

}  // namespace vrk1::platform
