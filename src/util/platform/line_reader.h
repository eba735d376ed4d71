#pragma once
// Lines of a text file read from front to back through a buffer (drawing parameter files,
// delimited tables, the catalogue's sources). Names are OEM text.
//
// Owns the open file; move-only. Errors are errno values (0 = success).
#include <string>

namespace vrk1::platform {

class LineReader {
 public:
  LineReader() = default;
  ~LineReader() { Close(); }
  LineReader(LineReader&& other) noexcept;
  LineReader& operator=(LineReader&& other) noexcept;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  [[nodiscard]] int Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // The next line without its LF (a CR before it stays); a last line without LF counts.
  // false at the end of the file or after a read error (Failure() tells which).
  bool ReadLine(std::string& line);
  int Failure() const { return failure_; }

 private:
  bool Fill();

  int fd_ = -1;
  std::string buffer_;  // bytes read and not yet handed out, from at_ on
  size_t at_ = 0;
  bool ended_ = false;  // the file has no more bytes
  int failure_ = 0;
};

}  // namespace vrk1::platform
