#pragma once
// Whole-file reading and the safe replacement of files the user keeps.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "util/platform/file_writer.h"

namespace vrk1::platform {

// Projects, configuration, help texts and block files are a few kilobytes; anything past
// this is not one of them.
inline constexpr std::size_t kMaxReadSize = std::size_t{16} << 20;
// Reports and catalogue sources grow with the catalogue (the material list of 450,000
// materials is 45 MB); they are read whole up to this size.
inline constexpr std::size_t kMaxDataReadSize = std::size_t{4} << 30;

// The bytes of a regular file of at most maxSize bytes, or nothing when it cannot be read,
// is not a regular file (a device such as /dev/zero, a FIFO that would block for ever)
// or is larger.
std::optional<std::string> ReadWholeFile(const std::string& path,
                                         std::size_t maxSize = kMaxReadSize);

// Writes content to a temporary file beside path and renames it into place once it is on
// the disk, so that an interrupted write never leaves half a file (FileWriter). A link in
// path's place is replaced (Replace: files the program derives) or leads to the file it
// names, which is replaced (ReplaceLinked: files the user keeps and opened by that name).
// Returns an I/O result code (io_result.h).
int ReplaceFile(const std::string& path, std::string_view content,
                FileWriter::Mode mode = FileWriter::Mode::Replace,
                FileSystem& files = LocalFiles());

// Whether a and b name the same existing file (links and different spellings included).
bool SameFile(const std::string& a, const std::string& b);
// Whether a and b name the same folder once links and "." and ".." are resolved as far as
// the folders exist; false when b cannot be resolved.
bool SameFolder(const std::string& a, const std::string& b);

}  // namespace vrk1::platform
