/*
 * Wraps platform::FileWriter so that every result comes back as an I/O result code, with the
 * writer's 0 mapped to kIoOk. Open records a directly written file's name in written_, Close
 * forgets it, and Discard removes the named file, so a direct file survives only when closed
 * normally.
 */
#include "output/output_file.h"

#include "util/platform/directory.h"
#include "util/platform/io_result.h"

namespace vrk1 {
namespace {

using platform::FileWriter;

int WriteCode(int error) {
  return error == 0 ? kIoOk : IoResultFromErrno(error, IoDirection::Write);
}

}  // namespace

int CreateEmptyFile(const std::string& oemName) {
  FileWriter writer;
  const int error = writer.Open(oemName, FileWriter::Mode::Truncate);
  return WriteCode(error != 0 ? error : writer.Commit(FileWriter::Sync::No));
}

int OutputFile::Open(const std::string& oemName, bool replace) {
  Discard();
  const int error =
      writer_.Open(oemName, replace ? FileWriter::Mode::Replace : FileWriter::Mode::Truncate);
  if (error == 0 && !replace) written_ = oemName;
  return WriteCode(error);
}

int OutputFile::Write(std::string_view bytes) {
  if (!writer_.IsOpen()) return kIoDiskFull;
  return WriteCode(writer_.Write(bytes));
}

// written_ is cleared before the commit, so a later Discard, which returns at once on a closed
// writer, can never remove a file Close has finished.
int OutputFile::Close() {
  written_.clear();
  return WriteCode(writer_.Commit(FileWriter::Sync::No));
}

void OutputFile::Discard() {
  if (!writer_.IsOpen()) return;
  writer_.Discard();
  // A file written directly holds half a report; a replacing one left the old file alone.
  if (!written_.empty()) (void)platform::RemoveFile(written_);
  written_.clear();
}

}  // namespace vrk1
