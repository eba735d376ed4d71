#pragma once
// A file written from front to back through a buffer, for reports, drawings and exports.
// The first failure is kept, so writers can format without checking every piece; Commit
// reports it. Names are OEM text; they reach the file system as UTF-8.
//
// In the replacing modes the bytes go to a temporary file beside the path (Replacement:
// made as an ordinary new file, taking over what a replaced file had), and only a Commit
// without any failure renames it over the path: a failed write or a writer dropped without
// Commit leaves the earlier file as it was, and two programs writing one name never
// interleave. Replacing files go through a FileSystem (by default the local one), so tests
// can put faults in their way.
//
// Owns the open file; move-only. Errors are errno values (0 = success).
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/platform/replacement.h"

namespace vrk1::platform {

class FileWriter {
 public:
  enum class Mode {
    Truncate,       // the file itself, created or emptied (through the file system);
                    // devices and pipes get bytes as they come
    Existing,       // an existing file or device, neither created nor emptied (a printer port)
    Replace,        // a temporary file beside the path, renamed over it by Commit; a link in
                    // the path's place is replaced, never followed (derived outputs); a device
                    // or a pipe cannot be replaced and is written as with Truncate
    ReplaceLinked,  // as Replace, but a link to a regular file leads to that file, which
                    // is replaced (a file the user opened through a link)
  };
  // Whether Commit waits until a replacing file's bytes are on the disk before it renames.
  enum class Sync { No, Yes };

  FileWriter() = default;
  ~FileWriter() { Discard(); }
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  [[nodiscard]] int Open(const std::string& path, Mode mode, FileSystem& files = LocalFiles());
  bool IsOpen() const { return fd_ >= 0 || direct_ != nullptr || replacement_.Active(); }

  // Appends bytes; returns the first failure so far (0 when none). Inline: drawings
  // write hundreds of thousands of short lines.
  int Write(std::string_view bytes) {
    if (!IsOpen()) return failure_ != 0 ? failure_ : EBADF;
    if (failure_ == 0) {
      buffer_.append(bytes);
      if (buffer_.size() >= kFlushSize) Flush();
    }
    return failure_;
  }
  int Failure() const { return failure_; }

  // Writes what is buffered and closes; a replacing file is renamed into place when
  // nothing failed and removed otherwise. Returns the first failure of the whole file.
  // Committing a closed writer returns 0.
  [[nodiscard]] int Commit(Sync sync);
  // Closes without putting a replacing file in place (its temporary file is removed).
  void Discard();

 private:
  static constexpr size_t kFlushSize = 1 << 16;

  void Flush();
  void Reset();

  int fd_ = -1;                   // the device or pipe written directly
  std::unique_ptr<File> direct_;  // or the file on the disk written directly
  Replacement replacement_;       // or the file that replaces the path at Commit
  uint64_t written_ = 0;          // bytes handed to direct_ or the replacing file
  std::string buffer_;            // bytes not yet handed to the file
  int failure_ = 0;               // first errno other than 0
};

// Writes bytes to an existing file or device (a printer port), neither created nor emptied.
// Returns 0 or the errno value.
[[nodiscard]] int WriteToDevice(const std::string& path, std::string_view bytes);

}  // namespace vrk1::platform
