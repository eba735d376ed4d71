#pragma once
// What the property search looks for: ranges of eight material values, the material groups
// and the order of the matches, and the dBASE filter expression made of them. Values are
// held as the tables store them (N/mm², %, kg/dm³); the unit system only changes what the
// user sees and types (SearchValueToDisplay / FromDisplay).
//
// The expression reads the fields of the search table (material_search.h), whose names
// SearchFieldName gives, so the user can refine it in the terms the pick list shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/field_checks.h"
#include "util/number_settings.h"

namespace vrk1 {

// SafetyD is the safety against fatigue at the current operating point and thickness (the
// smaller of S_D F1 and F2), which the search computes for every material.
enum class SearchProperty { Rm, Re, E, A5, Z, Density, SigmaW, TauW, SigmaBW, SafetyD };
inline constexpr int kSearchPropertyCount = 10;
inline constexpr std::array<SearchProperty, kSearchPropertyCount> kSearchProperties = {
    SearchProperty::Rm,      SearchProperty::Re,      SearchProperty::E,      SearchProperty::A5,
    SearchProperty::Z,       SearchProperty::Density, SearchProperty::SigmaW, SearchProperty::TauW,
    SearchProperty::SigmaBW, SearchProperty::SafetyD};

// The search table's field of the property ("RM" ... "TAU_W", "SIGMA_BW", "S_D").
const char* SearchFieldName(SearchProperty p);
// The property as the dialog labels it (OEM): "Rm", "Re", "E", "A5", "Z", "Dichte",
// "Sigma w", "Tau w", "Sigma bw" (as the data form spells them: code page 850 has no Greek
// letters), "S_D".
std::string SearchPropertyLabel(SearchProperty p);
// The unit shown beside a range: "MPa" or "psi" for strengths and the modulus, "%",
// "kg/dm³" (OEM); "" for the safety factor.
std::string SearchUnitLabel(const NumberSettings& s, SearchProperty p);
// Stored value -> shown value and back; only strengths and the modulus change, to psi.
double SearchValueToDisplay(const NumberSettings& s, SearchProperty p, double stored);
double SearchValueFromDisplay(const NumberSettings& s, SearchProperty p, double shown);

// The values the property can plausibly take (plausible_values.h), in the unit shown.
ValueRange SearchShownRange(const NumberSettings& s, SearchProperty p);

// A range of stored values; a missing end is open.
struct SearchRange {
  std::optional<double> from;
  std::optional<double> to;
  bool operator==(const SearchRange&) const = default;
};

struct SearchCriteria {
  std::array<SearchRange, kSearchPropertyCount> ranges;
  std::vector<int64_t> groups;  // group numbers; none: every group
  // The part's size d (mm): only materials whose values hold for d (their size class holds
  // it) and those without a class, whose values the size model scales; none: any size.
  std::optional<double> sizeD;
  SearchProperty sortBy = SearchProperty::Rm;
  bool descending = false;
  SearchRange& Range(SearchProperty p) { return ranges[static_cast<size_t>(p)]; }
  const SearchRange& Range(SearchProperty p) const { return ranges[static_cast<size_t>(p)]; }
  bool operator==(const SearchCriteria&) const = default;
};

// The criteria and the filter the user last searched with (the filter may have been
// refined by hand, so it is kept beside the criteria).
struct SavedSearch {
  SearchCriteria criteria;
  std::string expression;
  bool operator==(const SavedSearch&) const = default;
};

// The dBASE filter of the criteria; empty when they ask for nothing (every material).
// The size class reads the fields D_VON and D_BIS (0 without a class).
// A strength, the modulus or the density of 0 means "not stored" and never matches a
// range, so an upper bound alone does not list materials without the value.
std::string SearchExpression(const SearchCriteria& c);
// The index key that orders the matches ("RM", or "-RM" for descending order).
std::string SearchSortKey(const SearchCriteria& c);

// The shortest text that reads back as x exactly, "." as decimal mark.
std::string ExactNumberText(double x);

// Takes the typed ends of one range in the shown unit ("" for an open end): the stored
// range, or the refusal (OEM) naming the property: no number, a value outside the
// plausible range (named with its unit), or a lower end above the upper one.
struct TakenRange {
  SearchRange range;
  std::optional<std::string> refusal;
};
TakenRange TakeSearchRange(const NumberSettings& s, SearchProperty p, std::string_view fromText,
                           std::string_view toText);
// Takes the typed size d (mm, in the unit system's length): nothing for an empty text, or
// the refusal (OEM).
struct TakenSize {
  std::optional<double> d;
  std::optional<std::string> refusal;
};
TakenSize TakeSearchSize(const NumberSettings& s, std::string_view text);
// The shown text of the size ("" when none).
std::string SearchSizeText(const NumberSettings& s, const std::optional<double>& d);

// The shown text of one end ("" when open), as TakeSearchRange reads it back.
std::string SearchEndText(const NumberSettings& s, SearchProperty p,
                          const std::optional<double>& stored);

}  // namespace vrk1
