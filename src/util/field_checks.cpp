#include "util/field_checks.h"

#include <charconv>

#include "util/code_pages.h"
#include "util/number_format.h"
#include "util/strings.h"

namespace vrk1 {

bool ValueRange::Contains(double value) const {
  if (zeroMeansNone && value == 0) return true;
  const bool aboveMin = openMin ? value > min : value >= min;
  const bool belowMax = openMax ? value < max : value <= max;
  return aboveMin && belowMax;
}

ValueRange ValueRange::Scaled(double factor) const {
  ValueRange scaled = *this;
  scaled.min = min * factor;
  scaled.max = max * factor;
  return scaled;
}

std::string RangeRefusal(const NumberSettings& numbers, std::string_view label,
                         const ValueRange& range, std::string_view unit) {
  std::string text = std::string(label) + Oem(": Gültiger Wertebereich: ") +
                     Trim(FormatSig(numbers, range.min)) + " .. " +
                     Trim(FormatSig(numbers, range.max));
  if (!unit.empty()) text += " " + std::string(unit);
  if (range.openMin && range.openMax) {
    text += " (ohne die Grenzen)";
  } else if (range.openMin) {
    text += Oem(" (größer als ") + Trim(FormatSig(numbers, range.min)) + ")";
  } else if (range.openMax) {
    text += " (kleiner als " + Trim(FormatSig(numbers, range.max)) + ")";
  }
  if (range.zeroMeansNone) text += " oder 0 (kein Wert)";
  return text + " !";
}

std::optional<std::string> RefuseNumberText(const NumberSettings& numbers, std::string_view label,
                                            std::string_view text, const ValueRange& range,
                                            std::string_view unit) {
  const std::optional<double> value = TryParseFloat(text);
  if (!value) return std::string(label) + ": \"" + Trim(text) + "\" ist keine Zahl !";
  if (!range.Contains(*value)) return RangeRefusal(numbers, label, range, unit);
  return std::nullopt;
}

std::string LineNotANumber(size_t lineNumber, std::string_view text) {
  return "Zeile " + std::to_string(lineNumber) + ": \"" + Trim(text) + "\" ist keine Zahl";
}

std::string ControlCharacterRefusal(std::string_view label) {
  return std::string(label) + ": Steuerzeichen (Zeilenumbruch, Tabulator ...) nicht erlaubt !";
}

std::optional<double> ThousandsReading(std::string_view text) {
  constexpr size_t kGroupDigits = 3;
  const std::string_view trimmed = TrimView(text);
  const size_t point = trimmed.find('.');
  if (point == std::string_view::npos) return std::nullopt;
  std::string_view whole = trimmed.substr(0, point);
  const std::string_view group = trimmed.substr(point + 1);
  const bool signed_ = !whole.empty() && (whole.front() == '-' || whole.front() == '+');
  const bool negative = signed_ && whole.front() == '-';
  if (signed_) whole.remove_prefix(1);
  const auto digits = [](std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(whole) || whole.size() > kGroupDigits || whole.front() == '0') return std::nullopt;
  if (!digits(group) || group.size() != kGroupDigits) return std::nullopt;
  double value = 0;
  for (char c : std::string(whole) + std::string(group)) value = value * 10 + (c - '0');
  return negative ? -value : value;
}

std::string ThousandsQuestion(std::string_view text, double wholeNumber) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, wholeNumber).ptr;
  return Trim(text) + " als " + std::string(buffer, end) + " verstehen?";
}

std::string ThousandsTaken(std::string_view text, const ValueRange& range) {
  const std::optional<double> whole = ThousandsReading(text);
  if (!whole || !range.Contains(*whole)) return std::string(text);
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, *whole).ptr;
  return std::string(buffer, end);
}

}  // namespace vrk1
