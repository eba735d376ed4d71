#pragma once
// A text file of a CAD drawing: lines ended by CR LF (or LF where the reader wants it),
// gathered in a buffer and written in large pieces. The first write error is kept and
// reported by Close, so writers can format without checking every line.
//
// A drawing is written whole or not at all (platform::FileWriter, Replace): a failed write
// (a full disk) or a file dropped without Close (an error unwinding) leaves the earlier
// file as it was; two programs writing one name never interleave, the last one wins.
//
// Owns the open file; move-only. Lines after a failed write are dropped.
#include <string>
#include <string_view>

#include "util/platform/file_writer.h"
#include "util/platform/line_reader.h"

namespace vrk1 {

class CadOutputFile {
 public:
  // Starts the file: its temporary file beside path (a link named path keeps leading to
  // the file it names). A device or pipe named path is written directly. Returns an I/O
  // result code (util/platform/io_result.h).
  [[nodiscard]] int Create(const std::string& path);
  // Opens an existing file for reading its lines back (the IGES parameter lines).
  [[nodiscard]] int OpenForReading(const std::string& path);
  bool IsOpen() const { return writer_.IsOpen() || reader_.IsOpen(); }

  // Marks the file as failed with code (say a number that must not be written): it is
  // not put in place, and Close returns the code.
  void Refuse(int code) {
    if (refused_ == 0 && writer_.Failure() == 0) refused_ = code;
  }
  // text followed by CR LF.
  void Line(std::string_view text);
  void Write(std::string_view bytes) { writer_.Write(bytes); }
  // The next line read, without its line end; false at the end of the file.
  bool ReadLine(std::string& line);

  // Writes what is buffered, closes and puts a written file in place. Returns the first
  // error of all writes, the close and the rename (0 when everything reached the disk);
  // on an error the target is left as it was. Closing a closed file returns 0.
  [[nodiscard]] int Close();

 private:
  platform::FileWriter writer_;
  platform::LineReader reader_;
  int refused_ = 0;  // I/O result code given to Refuse
};

}  // namespace vrk1
