#pragma once
// Whole-file reading and the safe replacement of files the user keeps.
#include <optional>
#include <string>
#include <string_view>

namespace vrk1 {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes content to a temporary file beside path and renames it into place, so that an
// interrupted write never leaves half a file. Returns an I/O result code (io_result.h).
int ReplaceFile(const std::string& path, std::string_view content);

}  // namespace vrk1
