#pragma once
// The check a dialog applies to a typed number before it takes it: the text must be a
// number (ParseFloat rules, "," accepted as the decimal mark) within the range the
// program's calculations need. A refusal is a message that names the field, so the user
// knows which entry to mend.
#include <optional>
#include <string>
#include <string_view>

#include "util/number_settings.h"

namespace vrk1 {

// ParseFloat's rules, but a text that is no number gives nothing, so that a check can
// refuse it instead of taking 0.
std::optional<double> TryParseFloat(std::string_view text);

struct ValueRange {
  double min = 0;
  double max = 0;
  bool openMin = false;  // min itself is refused (0 < µ)
  bool openMax = false;  // max itself is refused (µ < 0.5)

  bool Contains(double value) const;
};

// "<label>: ..." naming what is wrong (OEM), or nothing when the text is a number in range.
std::optional<std::string> RefuseNumberText(const NumberSettings& numbers, std::string_view label,
                                            std::string_view text, const ValueRange& range);
// The message for a value out of its range.
std::string RangeRefusal(const NumberSettings& numbers, std::string_view label,
                         const ValueRange& range);

// "<label>: ..." refusing a text with a control character (HasControlCharacter), which
// the catalogue's entry points do not take into text fields.
std::string ControlCharacterRefusal(std::string_view label);

}  // namespace vrk1
