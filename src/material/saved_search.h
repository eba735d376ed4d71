#pragma once
// The last search as the configuration keeps it: the criteria on one line of
// "KEY=VALUE" items separated by ";", the filter on the line after it.
//
//   RM=500..800;A5=10..;SIGMA_W=..300;TYPNR=1,5;D=40;SORT=-RM
//
// A range item names a search field and its stored ends ("." as decimal mark, an open
// end left empty); TYPNR lists the groups; D the part's size in mm; SORT names the
// order's field, "-" for descending. Items that are not understood are left out when read, so a
// line written by a later version, or damaged, still gives the criteria it holds.
#include <string>
#include <string_view>

#include "material/search_criteria.h"
#include "util/settings.h"

namespace vrk1 {

std::string FormatSearchCriteria(const SearchCriteria& c);
SearchCriteria ParseSearchCriteria(std::string_view line);

// The last search as the settings hold it, and back. Line ends in a filter become blanks,
// so it stays one line of the file.
SavedSearch LastSearch(const Settings& settings);
void KeepLastSearch(Settings& settings, const SavedSearch& search);

}  // namespace vrk1
