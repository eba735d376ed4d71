#pragma once
// The sources of a material's values as the reports show them, and the rule that values
// a user changes need a source of their own.
#include <optional>
#include <string>

#include "material/current_material.h"

namespace vrk1 {

// The parts of a material that carry a source, as indexes into SourceRecord.
enum SourcedPart { kPartBase = 0, kPartFatigue = 1, kPartChem = 2, kPartComp = 3 };

// The part's source, or "nicht angegeben" when none is stored (OEM).
std::string SourceText(const CurrentMaterial& material, int part);
// "Quelle: " and the source text.
std::string SourceLine(const CurrentMaterial& material, int part);

// Whether the values of the part differ between the two states of the material (names,
// ident codes and remarks are no values).
bool PartChanged(const CurrentMaterial& before, const CurrentMaterial& after, int part);

// The first part whose values changed while its source was left empty or as it was: a
// source that named the old values does not name the new ones. Nothing when every
// change names its source.
std::optional<int> PartLackingSource(const CurrentMaterial& before, const CurrentMaterial& after);

}  // namespace vrk1
