#pragma once
// The shaft check in the project file: a block appended after the sixteen lines of the
// original layout, so that older files still read (they have no block) and older readers
// stop before it. The block is the line "Wellennachweis", then pairs of a label line and a
// value line in a fixed order (layout at the top of shaft_project.cpp); lines after the
// block are left to later additions. Texts are OEM, numbers read back exactly.
#include <optional>
#include <string>
#include <vector>

#include "shaft/shaft_input.h"
#include "util/number_settings.h"

namespace vrk1 {

inline constexpr const char* kShaftBlockLabel = "Wellennachweis";

// The block's lines, without line ends.
std::vector<std::string> FormatShaftBlock(const NumberSettings& numbers, const ShaftInput& input);

// The block among lines (the file's lines after the original sixteen; the first is line
// firstLineNumber of the file): none when no line reads "Wellennachweis"; otherwise the
// input, or a problem naming the line when a label is not where the block has it, a value
// is not a complete, finite number or names no notch kind, treatment, input mode or
// overload case, or the block ends early (OEM).
struct ShaftBlockReading {
  std::optional<ShaftInput> input;
  std::string problem;
};
ShaftBlockReading ReadShaftBlock(const std::vector<std::string>& lines, size_t firstLineNumber);

}  // namespace vrk1
