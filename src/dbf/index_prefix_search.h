#pragma once
// A search for the records whose field, leading blanks removed, begins with a text, when
// the order is the index on that very field: in key order those records lie together
// (the ones with leading blanks among the keys beginning with a blank), so seeks replace
// the walk through every record in between.
#include <cstdint>
#include <optional>
#include <string_view>

#include "dbf/work_areas.h"

namespace vrk1::dbf {

// In the current area, in the order of its controlling index, from the entry after record
// `after` on (from the first entry when after is 0): the first visible record whose
// field n, leading blanks removed, begins with text (memory character set); 0 when none
// does. The area is left on the record last read. nullopt, with nothing read, when the
// controlling index is not field n's own key as it is stored, or the text does not sort
// next to the values it begins (it begins with a blank or a control character, or is
// longer than the key): the caller walks the records then.
std::optional<uint32_t> SeekFieldPrefix(WorkAreas& areas, int n, std::string_view text,
                                        uint32_t after);

}  // namespace vrk1::dbf
