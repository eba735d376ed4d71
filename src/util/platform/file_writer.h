#pragma once
// A file written from front to back through a buffer, for reports, drawings and exports.
// The first failure is kept, so writers can format without checking every piece; Commit
// reports it. Names are OEM text; they reach the file system as UTF-8.
//
// In Replace mode the bytes go to a temporary file beside the path (made with the
// permissions an ordinary new file gets), and only a Commit without any failure renames
// it over the path (a link to anything but a regular file is replaced by the file, so a
// drawing never goes into /dev or a folder the user did not name): a failed write or a writer
// dropped without Commit leaves the earlier file as it was, and two programs writing one name never
// interleave.
//
// Owns the open file; move-only. Errors are errno values (0 = success).
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>

namespace vrk1::platform {

class FileWriter {
 public:
  enum class Mode {
    Truncate,  // the file itself, created or emptied; devices and pipes get bytes as they come
    Existing,  // an existing file or device, neither created nor emptied (a printer port)
    Replace,   // a temporary file beside the path, renamed over it by Commit; a link to a
               // regular file stays and the file it names is replaced; a device or a pipe
               // cannot be replaced and is written as with Truncate
  };
  // Whether Commit waits until a replacing file's bytes are on the disk before it renames.
  enum class Sync { No, Yes };

  FileWriter() = default;
  ~FileWriter() { Discard(); }
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  [[nodiscard]] int Open(const std::string& path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }

  // Appends bytes; returns the first failure so far (0 when none). Inline: drawings
  // write hundreds of thousands of short lines.
  int Write(std::string_view bytes) {
    if (fd_ < 0) return failure_ != 0 ? failure_ : EBADF;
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

  int fd_ = -1;
  std::string target_;  // Replace: where the file goes at Commit (UTF-8); else empty
  std::string temp_;    // Replace: the temporary file being written (UTF-8)
  std::string buffer_;  // bytes not yet handed to the file
  int failure_ = 0;     // first errno other than 0
};

// Writes bytes to an existing file or device (a printer port), neither created nor emptied.
// Returns 0 or the errno value.
[[nodiscard]] int WriteToDevice(const std::string& path, std::string_view bytes);

}  // namespace vrk1::platform
