#pragma once
// A file system that puts one fault in the way of another: the n-th call that could change
// what is on the disk (a write, a truncation, a flush, a create, a remove, a rename, the
// keeping of attributes) fails or stops everything, the way leveldb's fault-injection
// environment tests a storage engine. Tests run an operation once for every n and check
// that the disk then holds the old state or the new one, never a mix.
//
// Faults:
//   ShortWrite  a write puts the first half of its bytes on the disk, then fails with
//               ENOSPC (other calls fail with ENOSPC);
//   NoSpace     the call fails with ENOSPC and changes nothing;
//   IoError     the call fails with EIO and changes nothing;
//   Crash       nothing from this call on reaches the disk, though every call reports
//               success (the program carries on as if it had not noticed dying);
//   Kill        the process kills itself with SIGKILL before the call (kill -9 at a
//               chosen moment, for tests that run the real programs).
// Reads, and scratch files that hold nothing that must survive, pass unchanged. Borrows the file
// system below, which must outlive it.
#include <memory>
#include <string>

#include "util/platform/file_system_wrapper.h"

namespace vrk1::platform {

class FaultFileSystem final : public FileSystemWrapper {
 public:
  enum class Fault { ShortWrite, NoSpace, IoError, Crash, Kill };

  // at: the 1-based call that meets the fault; 0 never.
  FaultFileSystem(FileSystem& base, int at, Fault fault)
      : FileSystemWrapper(base), at_(at), fault_(fault) {}

  // The file system of VRK1_FAULT ("KIND:N", KIND one of short, nospace, eio, kill) over
  // base, made once for the process; base itself when the variable is not set or not
  // understood.
  static FileSystem& FromEnvironment(FileSystem& base);

  // Calls so far that could change the disk.
  int Calls() const { return calls_; }
  // Whether the fault has been met.
  bool Struck() const { return at_ > 0 && calls_ >= at_; }
  // The file whose removal met the fault; empty when the fault met another call.
  const std::string& StruckRemoval() const { return struckRemoval_; }

  [[nodiscard]] int Open(const std::string& path, File::Mode mode,
                         std::unique_ptr<File>* file) override;
  [[nodiscard]] int CreateNew(const std::string& path) override;
  [[nodiscard]] int Remove(const std::string& path) override;
  [[nodiscard]] int Rename(const std::string& from, const std::string& to) override;
  [[nodiscard]] int KeepAttributes(const std::string& from, const std::string& to) override;

  // What a call that could change the disk may do: Go (do it), Skip (report success,
  // do nothing: after a crash), or fail with the errno value returned.
  static constexpr int kGo = 0;
  static constexpr int kSkip = -1;
  // Counts the call and says what it may do; half: the call is a write that a short
  // write cuts in half.
  int Next(bool* half = nullptr);

 private:
  int at_;
  Fault fault_;
  int calls_ = 0;
  std::string struckRemoval_;
};

}  // namespace vrk1::platform
