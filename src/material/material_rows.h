#pragma once
// The rows of one material in the catalogue's tables, written and flagged deleted as a
// whole: a new material's base row, its fatigue, chemistry and designation rows and its
// sources; deleting flags every one of them.
#include <cstdint>
#include <string>
#include <vector>

#include "material/material_records.h"
#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
struct CurrentMaterial;

// FindKey on the open table in ident-code order for an ident code as held (OEM): the key
// padded to the field and in the table's set. Like FindKey it finds a longer code too.
bool FindIdentCode(MaterialDatabase& db, const std::string& identCode);

// Whether a base row other than record ownRecNo holds the ident code (OEM), deleted rows
// included; a catalogue whose base table cannot be opened counts as holding it.
bool IdentCodeInCatalogue(MaterialDatabase& db, const std::string& identCode, int64_t ownRecNo = 0);

// The groups of the catalogue (vrk1typ) in table order; none when it cannot be opened.
std::vector<GroupRecord> CatalogueGroups(MaterialDatabase& db);

// Appends the rows of a material the catalogue does not hold yet, base row first. The
// material keeps the record number of every row written, also when a later one fails,
// so that DeleteMaterialRows can take them back.
Outcome AppendMaterialRows(MaterialDatabase& db, CurrentMaterial& material);

// Flags every row the material was read from or written to deleted, each after checking
// that it still holds the material's ident code. Stops at the first that fails.
Outcome DeleteMaterialRows(MaterialDatabase& db, const CurrentMaterial& material);

}  // namespace vrk1
