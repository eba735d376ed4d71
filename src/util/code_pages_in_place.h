#pragma once
// The lossless conversions of code_pages.h in place, for buffers converted as a whole
// (the table engine's record buffer).
#include <cstddef>

namespace vrk1 {

void OemToAnsiInPlace(char* data, size_t size);
void AnsiToOemInPlace(char* data, size_t size);

}  // namespace vrk1
