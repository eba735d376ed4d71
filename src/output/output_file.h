#pragma once
// The file a report is written into (platform::FileWriter), with the I/O result codes the
// report's messages know. Writes are buffered and the first failure is kept, so a report
// that could not be written whole is known at close. A file the user keeps is written to
// a temporary file beside it and renamed into place only when every write succeeded; a
// failed one leaves the old file as it was.
//
// Names are OEM texts; they reach the file system as UTF-8.
#include <string>
#include <string_view>

#include "util/platform/file_writer.h"

namespace vrk1 {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile() { Discard(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the file for writing, emptied; with replace the bytes go to a temporary file
  // beside it until Close. Returns an I/O result code (io_result.h).
  [[nodiscard]] int Open(const std::string& oemName, bool replace);
  bool IsOpen() const { return writer_.IsOpen(); }

  // Appends bytes; returns the code of this write, the first failure being kept.
  int Write(std::string_view bytes);
  // Writes what is buffered and closes; a replacing file is renamed into place when no
  // write failed and removed otherwise. Returns the first failure of the whole file.
  [[nodiscard]] int Close();
  // Closes and removes what was written (a cancelled or failed report).
  void Discard();

 private:
  platform::FileWriter writer_;
  std::string written_;  // the file written directly (not replacing), removed by Discard
};

// Creates (or empties) a file and closes it again: 0 or an I/O result code.
int CreateEmptyFile(const std::string& oemName);

}  // namespace vrk1
