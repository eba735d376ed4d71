#pragma once
// The materials of the catalogue an export takes: all, those of a group, or those of
// given ident codes, read whole (base, fatigue, composition, designations, sources, size
// class) in ident-code order. Deleted materials are left out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchange_material.h"
#include "util/outcome.h"

namespace vrk1 {

class MaterialDatabase;
class Prompts;

struct MaterialChoice {
  std::optional<int64_t> group;         // only this group
  std::vector<std::string> identCodes;  // only these (OEM); all when empty
};

// Failed, reported, when an ident code names no material or no material is chosen.
Result<std::vector<ExchangeMaterial>> CatalogueMaterials(MaterialDatabase& db, Prompts& prompts,
                                                         const MaterialChoice& choice);

}  // namespace vrk1
