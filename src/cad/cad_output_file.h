#pragma once
// A text file of a CAD drawing: lines ended by CR LF (or LF where the reader wants it),
// gathered in a buffer and written in large pieces. The first write error is kept and
// reported by Close, so writers can format without checking every line.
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

  // Creates (or empties) the file. Returns an I/O result code (util/io_result.h).
  [[nodiscard]] int Create(const std::string& path);
  // Opens an existing file for reading its lines back (the IGES parameter lines).
  [[nodiscard]] int OpenForReading(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }

  // text followed by CR LF.
  void Line(std::string_view text);
  // text followed by LF only.
  void UnixLine(std::string_view text);
  void Write(std::string_view bytes);
  // The next line read, without its line end; false at the end of the file.
  bool ReadLine(std::string& line);

  // Writes what is buffered and closes. Returns the first error of all writes and the
  // close (0 when everything reached the disk). Closing a closed file returns 0.
  [[nodiscard]] int Close();

 private:
  void Flush();

  std::FILE* file_ = nullptr;
  std::string buffer_;  // bytes not yet handed to the file
  int error_ = 0;       // first I/O result code other than 0
};

}  // namespace vrk1
