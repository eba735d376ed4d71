#pragma once
// Why a file the user named could not be written, in words that say what to change: the
// folder that does not exist, or the cause the result code tells, before the bare refusal
// of the name.
#include <string>

namespace vrk1 {

// The message (OEM) for a failed write of path with the I/O result code (io_result.h).
std::string WriteFailureMessage(const std::string& path, int code);

}  // namespace vrk1
