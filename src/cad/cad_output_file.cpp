#include "cad/cad_output_file.h"

#include <utility>

#include "util/platform/io_result.h"

namespace vrk1 {

int CadOutputFile::Create(const std::string& path) {
  reader_.Close();
  refused_ = 0;
  const int error = writer_.Open(path, platform::FileWriter::Mode::Replace);
  return error == 0 ? kIoOk : IoResultFromErrno(error, IoDirection::Write);
}

int CadOutputFile::OpenForReading(const std::string& path) {
  writer_.Discard();
  refused_ = 0;
  const int error = reader_.Open(path);
  return error == 0 ? kIoOk : IoResultFromErrno(error, IoDirection::Read);
}

void CadOutputFile::Line(std::string_view text) {
  writer_.Write(text);
  writer_.Write("\r\n");
}

bool CadOutputFile::ReadLine(std::string& line) {
  if (!reader_.ReadLine(line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

int CadOutputFile::Close() {
  reader_.Close();
  if (const int code = std::exchange(refused_, 0); code != 0) {
    writer_.Discard();
    return code;
  }
  const int error = writer_.Commit(platform::FileWriter::Sync::Yes);
  return error == 0 ? kIoOk : IoResultFromErrno(error, IoDirection::Write);
}

}  // namespace vrk1
