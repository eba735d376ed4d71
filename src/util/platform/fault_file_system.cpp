#include "util/platform/fault_file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vrk1::platform {
namespace {

// An open file whose changes pass the fault file system's count.
class FaultFile final : public File {
 public:
  // base is nothing for a file created after a crash: it never reached the disk.
  FaultFile(FaultFileSystem& files, std::string path, std::unique_ptr<File> base)
      : files_(files), path_(std::move(path)), base_(std::move(base)) {}

  int ReadAt(uint64_t offset, void* data, size_t size, size_t* got) const override {
    if (!base_) {
      *got = 0;
      return 0;
    }
    return base_->ReadAt(offset, data, size, got);
  }
  int ReadField(uint64_t offset, Stretch record, Stretch field, size_t count, void* data,
                size_t* got) const override {
    if (!base_) {
      *got = 0;
      return 0;
    }
    return base_->ReadField(offset, record, field, count, data, got);
  }
  int WriteAt(uint64_t offset, const void* data, size_t size) override {
    bool half = false;
    const int step = files_.Next(path_, &half);
    if (step == FaultFileSystem::kSkip || !base_) return 0;
    if (half) {
      (void)base_->WriteAt(offset, data, size / 2);
      return ENOSPC;
    }
    return step != FaultFileSystem::kGo ? step : base_->WriteAt(offset, data, size);
  }
  int Size(uint64_t* size) const override {
    if (!base_) {
      *size = 0;
      return 0;
    }
    return base_->Size(size);
  }
  int Truncate(uint64_t size) override {
    return Pass([&] { return base_->Truncate(size); });
  }
  int Sync() override {
    return Pass([&] { return base_->Sync(); });
  }
  int Identify(FileIdentity* identity) const override {
    return base_ ? base_->Identify(identity) : ENOENT;
  }
  void MapForReading() override {
    if (base_) base_->MapForReading();
  }
  bool Maps(uint64_t offset, size_t size) const override {
    return base_ && base_->Maps(offset, size);
  }
  void Prefetch(uint64_t offset, size_t size) const override {
    if (base_) base_->Prefetch(offset, size);
  }
  // Only the index semaphore's change count lives in a shared mapping: a count, not data
  // that must survive, so it passes uncounted.
  void* MapShared(size_t size) override { return base_ ? base_->MapShared(size) : nullptr; }
  LockResult TryLock(uint64_t offset, uint64_t length, LockKind kind) override {
    return LockResult(Pass([&] { return base_->TryLock(offset, length, kind).Error(); }));
  }
  LockResult WaitLock(uint64_t offset, uint64_t length, LockKind kind) override {
    return LockResult(Pass([&] { return base_->WaitLock(offset, length, kind).Error(); }));
  }
  int Unlock(uint64_t offset, uint64_t length) override {
    return Pass([&] { return base_->Unlock(offset, length); });
  }

 private:
  // A file created after a crash never reached the disk: its calls only pretend.
  template <typename Call>
  int Pass(Call call) {
    return files_.Counted(path_, [&] { return base_ ? call() : 0; });
  }

  FaultFileSystem& files_;
  std::string path_;  // named in StruckFile
  std::unique_ptr<File> base_;
};

}  // namespace

int FaultFileSystem::Next(const std::string& path, bool* half) {
  ++calls_;
  if (calls_ == at_) struckFile_ = path;
  if (at_ <= 0 || calls_ < at_) return kGo;
  switch (fault_) {
    case Fault::Crash:
      return kSkip;
    case Fault::Kill:
      ::kill(::getpid(), SIGKILL);
      ::_exit(137);  // not reached
    case Fault::ShortWrite:
      if (calls_ == at_ && half != nullptr) *half = true;
      return calls_ == at_ ? ENOSPC : kGo;
    case Fault::NoSpace:
      return calls_ == at_ ? ENOSPC : kGo;
    case Fault::IoError:
      return calls_ == at_ ? EIO : kGo;
  }
  return kGo;
}

int FaultFileSystem::Open(const std::string& path, File::Mode mode, std::unique_ptr<File>* file) {
  std::unique_ptr<File> base;
  if (mode == File::Mode::Create) {
    const int step = Next(path);
    if (step == kSkip) {
      *file = std::make_unique<FaultFile>(*this, path, nullptr);
      return 0;
    }
    if (step != kGo) return step;
  }
  if (const int error = Base().Open(path, mode, &base); error != 0) return error;
  *file = std::make_unique<FaultFile>(*this, path, std::move(base));
  return 0;
}

int FaultFileSystem::CreateNew(const std::string& path) {
  return Counted(path, [&] { return Base().CreateNew(path); });
}

int FaultFileSystem::Remove(const std::string& path) {
  return Counted(path, [&] { return Base().Remove(path); });
}

int FaultFileSystem::MakeFolder(const std::string& path) {
  return Counted(path, [&] { return Base().MakeFolder(path); });
}

int FaultFileSystem::RemoveFolder(const std::string& path) {
  return Counted(path, [&] { return Base().RemoveFolder(path); });
}

int FaultFileSystem::SyncFolder(const std::string& path) {
  return Counted(path, [&] { return Base().SyncFolder(path); });
}

int FaultFileSystem::Rename(const std::string& from, const std::string& to) {
  return Counted(from, [&] { return Base().Rename(from, to); });
}

int FaultFileSystem::KeepAttributes(const std::string& from, const std::string& to) {
  return Counted(to, [&] { return Base().KeepAttributes(from, to); });
}

std::optional<std::pair<FaultFileSystem::Fault, int>> FaultFileSystem::ParseSetting(
    std::string_view setting) {
  const size_t colon = setting.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view kind = setting.substr(0, colon);
  const std::string_view number = setting.substr(colon + 1);
  int at = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), at);
  // "kill:1x" once took effect as kill:1: a test would have run with another fault than it
  // named.
  if (error != std::errc() || end != number.data() + number.size() || at <= 0) {
    return std::nullopt;
  }
  if (kind == "short") return std::pair{Fault::ShortWrite, at};
  if (kind == "nospace") return std::pair{Fault::NoSpace, at};
  if (kind == "eio") return std::pair{Fault::IoError, at};
  if (kind == "kill") return std::pair{Fault::Kill, at};
  return std::nullopt;
}

FileSystem& FaultFileSystem::FromEnvironment(FileSystem& base) {
  const char* setting = std::getenv("VRK1_FAULT");
  if (setting == nullptr) return base;
  const std::optional<std::pair<Fault, int>> fault = ParseSetting(setting);
  if (!fault) {
    // Said where whoever set it looks, and only there: no window shows a test hook.
    std::fprintf(stderr, "VRK1_FAULT=%s nicht verstanden (KIND:N), ignoriert\n", setting);
    return base;
  }
  static FaultFileSystem files(base, fault->second, fault->first);
  return files;
}

}  // namespace vrk1::platform
