#pragma once
// The text column that describes the material beside every diagram: name, numbers,
// group, designations, elastic constants, size-reduced strengths, elongation, info
// lines and the chemical composition.
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

// Where the column starts on the sheet and how its lines are set.
inline constexpr double kBlockX = 115;
inline constexpr double kBlockY = 115;
inline constexpr double kBlockTextHeight = 2.0;
inline constexpr double kBlockTextWidth = 1.4;
inline constexpr double kBlockLineSpacing = 1.05;

// One element of the column: a pen change, a text line, or a stress line written as
// label "= " value unit by the drawing layer (value in N/mm²).
struct BlockLine {
  enum class Kind { Pen, Text, Value };
  Kind kind = Kind::Text;
  int pen = 0;
  std::string text;  // OEM; the label of a value line
  double value = 0;
};

// firstTextLine: the project's first free text line, shown when shorter than 25
// characters.
std::vector<BlockLine> MaterialBlockLines(const CurrentMaterial& material,
                                          std::string_view firstTextLine,
                                          const NumberSettings& numbers);

}  // namespace vrk1
