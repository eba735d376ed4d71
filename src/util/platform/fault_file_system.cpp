#include "util/platform/fault_file_system.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace vrk1::platform {
namespace {

// An open file whose changes pass the fault file system's count.
class FaultFile final : public File {
 public:
  // base is nothing for a file created after a crash: it never reached the disk.
  FaultFile(FaultFileSystem& files, std::unique_ptr<File> base)
      : files_(files), base_(std::move(base)) {}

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
    const int step = files_.Next(&half);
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
  bool TryLock(uint64_t offset, uint64_t length, LockKind kind) override {
    return !base_ || base_->TryLock(offset, length, kind);
  }
  bool WaitLock(uint64_t offset, uint64_t length, LockKind kind) override {
    return !base_ || base_->WaitLock(offset, length, kind);
  }
  bool Unlock(uint64_t offset, uint64_t length) override {
    return !base_ || base_->Unlock(offset, length);
  }

 private:
  template <typename Call>
  int Pass(Call call) {
    const int step = files_.Next();
    if (step == FaultFileSystem::kSkip || !base_) return 0;
    return step != FaultFileSystem::kGo ? step : call();
  }

  FaultFileSystem& files_;
  std::unique_ptr<File> base_;
};

}  // namespace

int FaultFileSystem::Next(bool* half) {
  ++calls_;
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
    const int step = Next();
    if (step == kSkip) {
      *file = std::make_unique<FaultFile>(*this, nullptr);
      return 0;
    }
    if (step != kGo) return step;
  }
  if (const int error = Base().Open(path, mode, &base); error != 0) return error;
  *file = std::make_unique<FaultFile>(*this, std::move(base));
  return 0;
}

int FaultFileSystem::CreateNew(const std::string& path) {
  const int step = Next();
  if (step == kSkip) return 0;
  return step != kGo ? step : Base().CreateNew(path);
}

int FaultFileSystem::Remove(const std::string& path) {
  const int step = Next();
  if (calls_ == at_) struckRemoval_ = path;
  if (step == kSkip) return 0;
  return step != kGo ? step : Base().Remove(path);
}

int FaultFileSystem::Rename(const std::string& from, const std::string& to) {
  const int step = Next();
  if (step == kSkip) return 0;
  return step != kGo ? step : Base().Rename(from, to);
}

int FaultFileSystem::KeepAttributes(const std::string& from, const std::string& to) {
  const int step = Next();
  if (step == kSkip) return 0;
  return step != kGo ? step : Base().KeepAttributes(from, to);
}

FileSystem& FaultFileSystem::FromEnvironment(FileSystem& base) {
  const char* setting = std::getenv("VRK1_FAULT");
  if (setting == nullptr) return base;
  const std::string_view text = setting;
  const size_t colon = text.find(':');
  int at = 0;
  if (colon == std::string_view::npos ||
      std::from_chars(text.data() + colon + 1, text.data() + text.size(), at).ec != std::errc() ||
      at <= 0) {
    return base;
  }
  const std::string_view kind = text.substr(0, colon);
  Fault fault = Fault::Kill;
  if (kind == "short") {
    fault = Fault::ShortWrite;
  } else if (kind == "nospace") {
    fault = Fault::NoSpace;
  } else if (kind == "eio") {
    fault = Fault::IoError;
  } else if (kind != "kill") {
    return base;
  }
  static FaultFileSystem files(base, at, fault);
  return files;
}

}  // namespace vrk1::platform
