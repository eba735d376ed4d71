#pragma once
// Checks the size classes of the catalogue (vrk1dim.tsv) against its base rows before any
// table is written: a wrong class would scale an engineer's strengths from the wrong size.
#include <optional>
#include <string>

#include "material/tools/catalogue_source.h"

namespace vrk1::catalogue {

// Why the size rows do not fit the base rows, naming the ident code; nothing when they do.
// Every row names a base row; its class is D_VON < d <= D_BIS with D_BIS > D_VON >= 0;
// KLASSEN lists its own code and rows of the same name and material number, each listing
// the same codes, whose classes do not overlap.
std::optional<std::string> CheckSizeRows(const SourceRows& base, const SourceRows& sizes);

}  // namespace vrk1::catalogue
