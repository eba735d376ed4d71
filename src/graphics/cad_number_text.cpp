#include "graphics/cad_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vrk1 {

std::string FixedText(const NumberSettings& numbers, int width, int decimals, double x) {
  constexpr int kNeutralPlaces = 3;
  if (numbers.DecimalPlaces != kNeutralPlaces)
    decimals = std::clamp(decimals + numbers.DecimalPlaces - kNeutralPlaces, 0, 10);
  if (std::fabs(x) < 1e-8) x = 0;
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  const int wanted = decimals <= 0 ? width : width + decimals + 1;
  const int missing = wanted - static_cast<int>(text.size());
  if (missing > 0) text.insert(0, static_cast<std::size_t>(missing), ' ');
  if (numbers.DecimalMark == 2) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string StressValueText(const NumberSettings& numbers, double mpa) {
  constexpr double kPsiPerMpa = 145.037;
  if (numbers.UnitSystem == 1) return FixedText(numbers, 6, 0, mpa * kPsiPerMpa) + " psi";
  return FixedText(numbers, 4, 0, mpa) + " MPa";
}

}  // namespace vrk1
