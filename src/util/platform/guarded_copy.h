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
// The same for count pieces of size bytes, stride bytes apart in source, copied one after
// the other into target.
bool GuardedGather(void* target, const void* source, size_t stride, size_t size, size_t count);

}  // namespace vrk1::platform
