#pragma once
// Memory the program has freed but the C library keeps for later allocations. After a
// large piece of work (an index build sorts tens of megabytes of keys, partly on helper
// threads, each with an allocation arena of its own) it would stay with the program for
// the rest of the run.

namespace vrk1::platform {

// Gives the freed memory of every arena back to the system, as far as the C library can.
void ReturnFreedMemory();

}  // namespace vrk1::platform
