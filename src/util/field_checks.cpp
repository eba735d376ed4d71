#include "util/field_checks.h"

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {

bool ValueRange::Contains(double value) const {
  const bool aboveMin = openMin ? value > min : value >= min;
  const bool belowMax = openMax ? value < max : value <= max;
  return aboveMin && belowMax;
}

std::string RangeRefusal(const NumberSettings& numbers, std::string_view label,
                         const ValueRange& range) {
  std::string text = std::string(label) + Oem(": Gültiger Wertebereich: ") +
                     Trim(FormatSig(numbers, range.min)) + " .. " +
                     Trim(FormatSig(numbers, range.max));
  if (range.openMin && range.openMax) {
    text += " (ohne die Grenzen)";
  } else if (range.openMin) {
    text += Oem(" (größer als ") + Trim(FormatSig(numbers, range.min)) + ")";
  } else if (range.openMax) {
    text += " (kleiner als " + Trim(FormatSig(numbers, range.max)) + ")";
  }
  return text + " !";
}

std::optional<std::string> RefuseNumberText(const NumberSettings& numbers, std::string_view label,
                                            std::string_view text, const ValueRange& range) {
  const std::optional<double> value = TryParseFloat(text);
  if (!value) return std::string(label) + ": \"" + Trim(text) + "\" ist keine Zahl !";
  if (!range.Contains(*value)) return RangeRefusal(numbers, label, range);
  return std::nullopt;
}

std::string ControlCharacterRefusal(std::string_view label) {
  return std::string(label) + ": Steuerzeichen (Zeilenumbruch, Tabulator ...) nicht erlaubt !";
}

}  // namespace vrk1
