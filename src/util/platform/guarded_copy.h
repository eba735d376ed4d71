#pragma once
// Copying out of a file mapping when the file may have been cut short meanwhile: the
// access to a page beyond the end of the file raises SIGBUS, which must not end the
// program. GuardedCopy installs (once) a SIGBUS handler that returns to the copy when
// the signal arose inside it, and hands every other SIGBUS to the handler that was
// there before.
#include <cstddef>

namespace vrk1::platform {

// false: a page of source is no longer backed by the file; the target is partly written.
bool GuardedCopy(void* target, const void* source, size_t size);

}  // namespace vrk1::platform
