#pragma once
// The file a report is written into. Writes are buffered and the first failure is kept,
// so a report that could not be written whole is known at close. A file the user keeps
// is written to a temporary file beside it and renamed into place only when every write
// succeeded; a failed one leaves the old file as it was.
//
// Names are OEM texts; they reach the file system as UTF-8.
#include <string>
#include <string_view>

namespace vrk1 {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the file for writing, emptied; with replace the bytes go to a temporary file
  // beside it until Close. Returns an I/O result code (io_result.h).
  [[nodiscard]] int Open(const std::string& oemName, bool replace);
  bool IsOpen() const { return fd_ >= 0; }

  // Appends bytes; returns the code of this write, the first failure being kept.
  int Write(std::string_view bytes);
  // The first failure since Open (0 when none).
  int Failure() const { return failure_; }

  // Writes what is buffered and closes; a replacing file is renamed into place when no
  // write failed and removed otherwise. Returns the first failure of the whole file.
  [[nodiscard]] int Close();
  // Closes and removes what was written (a cancelled or failed report).
  void Discard();

 private:
  int Flush();

  int fd_ = -1;
  std::string path_;      // the file named (UTF-8)
  std::string tempPath_;  // the file written until Close, when replacing
  std::string buffer_;    // bytes not yet written
  int failure_ = 0;       // first failed write's code
};

// Creates (or empties) a file and closes it again: 0 or an I/O result code.
int CreateEmptyFile(const std::string& oemName);

}  // namespace vrk1
