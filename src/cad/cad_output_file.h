#pragma once
// A text file of a CAD drawing: lines ended by CR LF (or LF where the reader wants it),
// gathered in a buffer and written in large pieces. The first write error is kept and
// reported by Close, so writers can format without checking every line.
//
// A drawing is written whole or not at all: Create writes to a temporary file beside the
// target, and only a Close without any error renames it into place. A failed write (a
// full disk) or a file dropped without Close (an error unwinding) leaves the earlier
// file as it was; two programs writing one name never interleave, the last one wins.
//
// Owns the open file; move-only. Lines after a failed write are dropped.
#include <cstdio>
#include <string>
#include <string_view>

namespace vrk1 {

class CadOutputFile {
 public:
  CadOutputFile() = default;
  CadOutputFile(const CadOutputFile&) = delete;
  CadOutputFile& operator=(const CadOutputFile&) = delete;
  CadOutputFile(CadOutputFile&& other) noexcept;
  CadOutputFile& operator=(CadOutputFile&& other) noexcept;
  ~CadOutputFile();

  // Starts the file: its temporary file beside path (a link named path keeps leading to
  // the file it names). A device or pipe named path is written directly. Returns an I/O
  // result code (util/io_result.h).
  [[nodiscard]] int Create(const std::string& path);
  // Opens an existing file for reading its lines back (the IGES parameter lines).
  [[nodiscard]] int OpenForReading(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // Marks the file as failed with code (say a number that must not be written): it is
  // not put in place, and Close returns the code.
  void Refuse(int code) {
    if (error_ == 0) error_ = code;
  }
  // text followed by CR LF.
  void Line(std::string_view text);
  // text followed by LF only.
  void UnixLine(std::string_view text);
  void Write(std::string_view bytes);
  // The next line read, without its line end; false at the end of the file.
  bool ReadLine(std::string& line);

  // Writes what is buffered, closes and puts a written file in place. Returns the first
  // error of all writes, the close and the rename (0 when everything reached the disk);
  // on an error the target is left as it was. Closing a closed file returns 0.
  [[nodiscard]] int Close();

 private:
  void Flush();
  // Closes a file being written without putting it in place.
  void Discard();

  std::FILE* file_ = nullptr;
  std::string target_;  // where a written file goes at Close; empty: reading, or a device
  std::string temp_;    // the temporary file being written
  std::string buffer_;  // bytes not yet handed to the file
  int error_ = 0;       // first I/O result code other than 0
};

}  // namespace vrk1
