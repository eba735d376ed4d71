#pragma once
// The temporary folder the program finds for itself.
#include <string>

namespace vrk1 {

// The private temporary folder vrk1-<user> (mode 0700) inside $TMPDIR or /tmp, created
// when missing. Its name even when it could not be made: the program's run folder below
// it (RunFolder) checks it and names it in the error.
std::string DefaultTempFolder();

}  // namespace vrk1
