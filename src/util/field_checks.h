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
  bool openMin = false;        // min itself is refused (0 < µ)
  bool openMax = false;        // max itself is refused (µ < 0.5)
  bool zeroMeansNone = false;  // 0 stands for "no value stored" and is taken too

  bool Contains(double value) const;
  // The range multiplied by factor (a unit conversion), flags kept.
  ValueRange Scaled(double factor) const;
};

// "<label>: ..." naming what is wrong (OEM), or nothing when the text is a number in range.
// unit (OEM, may be empty) follows the range in the message.
std::optional<std::string> RefuseNumberText(const NumberSettings& numbers, std::string_view label,
                                            std::string_view text, const ValueRange& range,
                                            std::string_view unit = {});
// The message for a value out of its range.
std::string RangeRefusal(const NumberSettings& numbers, std::string_view label,
                         const ValueRange& range, std::string_view unit = {});

// German users write thousands with a point. A text made of a whole number of one to three
// digits, a point and exactly three digits, and nothing else ("1.200", "-12.500"), may mean
// a whole number: that number (1200), or nothing for any other text. "0.500" is a fraction.
std::optional<double> ThousandsReading(std::string_view text);
// The question asked before such a text is taken: "1.200 als 1200 verstehen?" (OEM).
std::string ThousandsQuestion(std::string_view text, double wholeNumber);
// The text as OK offers to take it: the whole number's text ("1200") when ThousandsReading
// gives one in range, the text itself otherwise. What a field's live preview reads, so that
// it never shows 1.2 where OK goes on to ask about 1200.
std::string ThousandsTaken(std::string_view text, const ValueRange& range);

// "Zeile <n>: "<text>" ist keine Zahl": a file's line whose value is not a number (OEM).
std::string LineNotANumber(size_t lineNumber, std::string_view text);

// "<label>: ..." refusing a text with a control character (HasControlCharacter), which
// the catalogue's entry points do not take into text fields.
std::string ControlCharacterRefusal(std::string_view label);

}  // namespace vrk1
