#include "material/search_criteria.h"

#include <charconv>
#include <cmath>

#include "material/plausible_values.h"
#include "util/code_pages.h"
#include "util/field_checks.h"
#include "util/strings.h"
#include "util/units.h"

namespace vrk1 {

namespace {

struct PropertyInfo {
  const char* field;
  const char* label;  // UTF-8
  const char* unit;   // metric unit, UTF-8; nullptr for stresses (MPa or psi)
  bool zeroIsMissing;
  ValueRange range;  // plausible bounds, stored units
};

// A safety factor the search can give: S_D of 0 means "no operating point".
constexpr ValueRange kSafetyRange{0.01, 100};
// The size of a part, as the thickness input takes it.
constexpr ValueRange kSizeRange{0.001, 1000};

// A5 and Z of 0 are real values of brittle materials; the others are never 0 when stored.
constexpr std::array<PropertyInfo, kSearchPropertyCount> kInfo = {{
    {"RM", "Rm", nullptr, true, kStrengthRange},
    {"RE", "Re", nullptr, true, kStrengthRange},
    {"E", "E", nullptr, true, kModulusRange},
    {"A5", "A5", "%", false, kPercentRange},
    {"Z", "Z", "%", false, kPercentRange},
    {"RHO", "Dichte", "kg/dm³", true, kDensityRange},
    {"SIGMA_W", "Sigma w", nullptr, true, kStrengthRange},
    {"TAU_W", "Tau w", nullptr, true, kStrengthRange},
    {"SIGMA_BW", "Sigma bw", nullptr, true, kStrengthRange},
    {"S_D", "S_D", "", true, kSafetyRange},
}};

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

const PropertyInfo& Info(SearchProperty p) {
  return kInfo[static_cast<size_t>(p)];
}

bool IsStress(SearchProperty p) {
  return Info(p).unit == nullptr;
}

// Bounds are written with three decimals, rounded outwards so that a value the user
// typed in psi still includes the stored whole N/mm² it was converted from.
std::string BoundText(double value, bool lower) {
  constexpr double kScale = 1000.0;
  const double scaled = value * kScale;
  const double rounded = lower ? std::floor(scaled + 1e-6) : std::ceil(scaled - 1e-6);
  return ExactNumberText(rounded / kScale + 0.0);
}

std::string RangeCondition(SearchProperty p, const SearchRange& r) {
  const std::string field = Info(p).field;
  std::vector<std::string> parts;
  if (r.from) {
    parts.push_back(field + " >= " + BoundText(*r.from, true));
  } else if (r.to && Info(p).zeroIsMissing) {
    parts.push_back(field + " > 0");
  }
  if (r.to) parts.push_back(field + " <= " + BoundText(*r.to, false));
  return Join(parts, " .AND. ");
}

std::string GroupCondition(const std::vector<int64_t>& groups) {
  std::vector<std::string> parts;
  for (int64_t group : groups) parts.push_back("TYPNR = " + std::to_string(group));
  if (parts.size() <= 1) return Join(parts, "");
  return "(" + Join(parts, " .OR. ") + ")";
}

}  // namespace

std::string ExactNumberText(double x) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

const char* SearchFieldName(SearchProperty p) {
  return Info(p).field;
}

std::string SearchPropertyLabel(SearchProperty p) {
  return Oem(Info(p).label);
}

std::string SearchUnitLabel(const NumberSettings& s, SearchProperty p) {
  return IsStress(p) ? StressUnitLabel(s) : Oem(Info(p).unit);
}

double SearchValueToDisplay(const NumberSettings& s, SearchProperty p, double stored) {
  return IsStress(p) ? StressToDisplay(s, stored) : stored;
}

double SearchValueFromDisplay(const NumberSettings& s, SearchProperty p, double shown) {
  return IsStress(p) ? StressFromDisplay(s, shown) : shown;
}

ValueRange SearchShownRange(const NumberSettings& s, SearchProperty p) {
  return Info(p).range.Scaled(SearchValueToDisplay(s, p, 1.0));
}

std::string SearchExpression(const SearchCriteria& c) {
  std::vector<std::string> parts;
  for (SearchProperty p : kSearchProperties) {
    std::string condition = RangeCondition(p, c.Range(p));
    if (!condition.empty()) parts.push_back(std::move(condition));
  }
  if (c.sizeD) {
    const std::string d = BoundText(*c.sizeD, true);
    parts.push_back("(D_BIS = 0 .OR. (D_VON < " + d + " .AND. D_BIS >= " + d + "))");
  }
  std::string groups = GroupCondition(c.groups);
  if (!groups.empty()) parts.push_back(std::move(groups));
  return Join(parts, " .AND. ");
}

std::string SearchSortKey(const SearchCriteria& c) {
  return (c.descending ? "-" : "") + std::string(Info(c.sortBy).field);
}

TakenRange TakeSearchRange(const NumberSettings& s, SearchProperty p, std::string_view fromText,
                           std::string_view toText) {
  TakenRange taken;
  const std::string label = SearchPropertyLabel(p);
  const ValueRange allowed = SearchShownRange(s, p);
  std::optional<double>* ends[] = {&taken.range.from, &taken.range.to};
  const std::string_view texts[] = {fromText, toText};
  for (int i = 0; i < 2; ++i) {
    if (Trim(texts[i]).empty()) continue;
    if (auto refusal = RefuseNumberText(s, label, texts[i], allowed, SearchUnitLabel(s, p))) {
      taken.refusal = std::move(refusal);
      return taken;
    }
    *ends[i] = SearchValueFromDisplay(s, p, *TryParseFloat(texts[i]));
  }
  if (taken.range.from && taken.range.to && *taken.range.from > *taken.range.to) {
    taken.refusal = label + ": " + Trim(std::string(fromText)) + " > " + Trim(std::string(toText)) +
                    Oem(" (von größer als bis) !");
  }
  return taken;
}

TakenSize TakeSearchSize(const NumberSettings& s, std::string_view text) {
  TakenSize taken;
  if (Trim(text).empty()) return taken;
  const ValueRange shown = kSizeRange.Scaled(LengthToDisplay(s, 1.0));
  if (auto refusal =
          RefuseNumberText(s, Oem("Größenklasse für d"), text, shown, LengthUnitLabel(s))) {
    taken.refusal = std::move(refusal);
    return taken;
  }
  taken.d = LengthFromDisplay(s, *TryParseFloat(text));
  return taken;
}

std::string SearchSizeText(const NumberSettings& s, const std::optional<double>& d) {
  if (!d) return {};
  constexpr double kScale = 1e4;
  const std::string text =
      ExactNumberText(std::round(LengthToDisplay(s, *d) * kScale) / kScale + 0.0);
  return s.DecimalMark == 2 ? DotToComma(text) : text;
}

std::string SearchEndText(const NumberSettings& s, SearchProperty p,
                          const std::optional<double>& stored) {
  if (!stored) return {};
  // Four decimals hide the last bits of a psi conversion (72518.49999999 -> 72518.5).
  constexpr double kScale = 1e4;
  const double shown = std::round(SearchValueToDisplay(s, p, *stored) * kScale) / kScale;
  const std::string text = ExactNumberText(shown + 0.0);
  return s.DecimalMark == 2 ? DotToComma(text) : text;
}

}  // namespace vrk1
