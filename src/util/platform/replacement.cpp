#include "util/platform/replacement.h"

#include <cerrno>
#include <mutex>

#include "util/platform/directory.h"

namespace vrk1::platform {
namespace {

constexpr char kPrefix[] = ".vrk1-";
constexpr char kSuffix[] = ".tmp";
constexpr size_t kRandomLength = 6;
// Held by the writer of a temporary file, far from every byte the engine locks.
constexpr uint64_t kWriterLock = 0x3FFFFFF0;

}  // namespace

Replacement& Replacement::operator=(Replacement&& other) noexcept {
  if (this != &other) {
    Abandon();
    files_ = other.files_;
    file_ = std::move(other.file_);
    kept_ = std::move(other.kept_);
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
  }
  return *this;
}

bool Replacement::IsTemporaryName(const std::string& name) {
  const size_t prefix = sizeof kPrefix - 1;
  const size_t suffix = sizeof kSuffix - 1;
  return name.size() == prefix + kRandomLength + suffix && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

void Replacement::SweepStale(FileSystem& files, const std::string& folder) {
  std::vector<DirectoryEntry> entries;
  if (files.List(folder, &entries) != 0) return;
  for (const DirectoryEntry& entry : entries) {
    if (entry.folder || !IsTemporaryName(entry.name)) continue;
    const std::string path = JoinPath(folder, entry.name);
    if (Abandoned(files, path)) (void)files.Remove(path);
  }
}

bool Replacement::Abandoned(FileSystem& files, const std::string& path) {
  // Read-only, as a file killed after it was given a read-only mode must go too.
  std::unique_ptr<File> file;
  if (files.Open(path, File::Mode::ReadOnly, &file) != 0) return false;
  // Its writer's lock goes with its writer, also when that was killed.
  return file->TryLock(kWriterLock, 1, File::LockKind::Read).Taken();
}

int Replacement::Begin(FileSystem& files, const std::string& target, Links links,
                       const std::string& temporaryName) {
  Abandon();
  files_ = &files;
  target_ = links == Links::Follow ? files.LinkedFile(target) : target;
  const std::string folder = FolderOf(target_);
  // A file made but not yet locked looks abandoned: threads of this program that replace
  // files in one folder at once (index builds side by side) take turns here.
  static std::mutex makingTemporaryFiles;
  const std::lock_guard<std::mutex> turn(makingTemporaryFiles);
  SweepStale(files, folder);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    temp_ =
        JoinPath(folder, temporaryName.empty() ? kPrefix + RandomLetters(kRandomLength) + kSuffix
                                               : temporaryName);
    error = files.CreateNew(temp_);
    if (!temporaryName.empty()) break;
  }
  if (error == 0) error = files.Open(temp_, File::Mode::ReadWrite, &file_);
  if (error != 0) {
    if (error != EEXIST) (void)files.Remove(temp_);
    file_.reset();
    return error;
  }
  // Without its writer's lock the file would look abandoned to other programs' sweeps.
  if (const LockResult held = file_->TryLock(kWriterLock, 1, File::LockKind::Write);
      !held.Taken()) {
    Abandon();
    return held.Error();
  }
  return 0;
}

int Replacement::Commit(Sync sync, bool keepOpen, OnFailure onFailure) {
  if (file_ == nullptr) return EBADF;
  int error = sync == Sync::Yes ? file_->Sync() : 0;
  // A link replaced by the file passes nothing on: its target is not the file replaced.
  if (error == 0 && files_->LinkedFile(target_) == target_) {
    error = files_->KeepAttributes(target_, temp_);
  }
  if (error == 0) error = files_->Rename(temp_, target_);
  if (error != 0) {
    if (onFailure == OnFailure::Leave) file_.reset();
    Abandon();
    return error;
  }
  // The file is in place, where no sweep looks; its writer's lock goes with it, or now
  // when the caller keeps it open.
  if (keepOpen) {
    error = file_->Unlock(kWriterLock, 1);
    kept_ = std::move(file_);
  }
  file_.reset();
  return error;
}

void Replacement::Abandon() {
  if (file_ == nullptr) return;
  file_.reset();
  (void)files_->Remove(temp_);
}

}  // namespace vrk1::platform
