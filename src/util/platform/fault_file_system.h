#pragma once
// A file system that puts one fault in the way of another: the n-th call that could change
// what is on the disk or who holds a lock (a write, a truncation, a flush, a create, a
// remove, a rename, a folder made, removed or flushed, the keeping of attributes, a lock
// taken or given back) fails or stops everything, the way leveldb's fault-injection
// environment tests a storage engine. Tests run an operation once for every n and check
// that the disk then holds the old state or the new one, never a mix.
//
// Faults:
//   ShortWrite  a write puts the first half of its bytes on the disk, then fails with
//               ENOSPC (other calls, locks too, fail with ENOSPC);
//   NoSpace     the call fails with ENOSPC and changes nothing;
//   IoError     the call fails with EIO and changes nothing;
//   Crash       nothing from this call on reaches the disk, though every call reports
//               success, a lock as taken (the program carries on as if it had not
//               noticed dying);
//   Kill        the process kills itself with SIGKILL before the call (kill -9 at a
//               chosen moment, for tests that run the real programs).
// Reads, and scratch files that hold nothing that must survive, pass unchanged. Borrows the file
// system below, which must outlive it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "util/platform/file_system_wrapper.h"

namespace vrk1::platform {

class FaultFileSystem final : public FileSystemWrapper {
 public:
  enum class Fault { ShortWrite, NoSpace, IoError, Crash, Kill };

  // at: the 1-based call that meets the fault; 0 never.
  FaultFileSystem(FileSystem& base, int at, Fault fault)
      : FileSystemWrapper(base), at_(at), fault_(fault) {}

  // The file system of VRK1_FAULT ("KIND:N", KIND one of short, nospace, eio, kill, N a
  // whole number above 0 and nothing after it) over base, made once for the process; base
  // itself when the variable is not set, or when it is not understood, which is said on
  // standard error.
  static FileSystem& FromEnvironment(FileSystem& base);
  // The fault and call VRK1_FAULT's text asks for; nothing when it is not understood.
  static std::optional<std::pair<Fault, int>> ParseSetting(std::string_view setting);

  // Calls so far that could change the disk.
  int Calls() const { return calls_; }
  // Whether the fault has been met.
  bool Struck() const { return at_ > 0 && calls_ >= at_; }
  // The file the call that met the fault was about (written, locked, removed, renamed);
  // empty before.
  const std::string& StruckFile() const { return struckFile_; }

  [[nodiscard]] int Open(const std::string& path, File::Mode mode,
                         std::unique_ptr<File>* file) override;
  [[nodiscard]] int CreateNew(const std::string& path) override;
  [[nodiscard]] int Remove(const std::string& path) override;
  [[nodiscard]] int MakeFolder(const std::string& path) override;
  [[nodiscard]] int RemoveFolder(const std::string& path) override;
  [[nodiscard]] int SyncFolder(const std::string& path) override;
  [[nodiscard]] int Rename(const std::string& from, const std::string& to) override;
  [[nodiscard]] int KeepAttributes(const std::string& from, const std::string& to) override;

  // What a call that could change the disk may do: Go (do it), Skip (report success,
  // do nothing: after a crash), or fail with the errno value returned.
  static constexpr int kGo = 0;
  static constexpr int kSkip = -1;
  // Counts the call about path and says what it may do; half: the call is a write that a
  // short write cuts in half.
  int Next(const std::string& path, bool* half = nullptr);
  // Counts a call about path and makes it (call(), 0 or an errno value) unless the fault
  // says otherwise: its errno value, or success without doing it after a crash.
  template <typename Call>
  int Counted(const std::string& path, Call call) {
    const int step = Next(path);
    if (step == kSkip) return 0;
    return step != kGo ? step : call();
  }

 private:
  int at_;
  Fault fault_;
  int calls_ = 0;
  std::string struckFile_;
};

}  // namespace vrk1::platform
