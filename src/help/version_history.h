#pragma once
// The program's own version history, shown by Help "History".
#include <string>

namespace vrk1 {

// The history as OEM text, one change per line, newest version first.
std::string VersionHistory();

}  // namespace vrk1
