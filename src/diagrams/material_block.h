#pragma once
// The text column that describes the material beside every diagram: name, numbers,
// group, designations, elastic constants, size-reduced strengths, elongation, info
// lines and the chemical composition.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "util/settings.h"

namespace vrk1 {

struct CurrentMaterial;
struct NumberSettings;

// Where the column starts on the sheet and how its lines are set.
inline constexpr double kBlockX = 115;
inline constexpr double kBlockY = 115;
inline constexpr double kBlockTextHeight = 2.0;
inline constexpr double kBlockTextWidth = 1.4;
inline constexpr double kBlockLineSpacing = 1.05;
// The lowest baseline of the column: above the x axis label of a single diagram, which
// reaches into the column's x range, and clear of the sheet's foot.
inline constexpr double kBlockFoot = 7;
// The right end of the column's lines: inside the 160 wide sheet.
inline constexpr double kBlockRight = 159;

// One element of the column: a pen change, a text line, or a stress line written as
// label "= " value unit by the drawing layer (value in N/mm²).
struct BlockLine {
  enum class Kind { Pen, Text, Value };
  Kind kind = Kind::Text;
  int pen = 0;
  std::string text;  // OEM; the label of a value line
  double value = 0;
};

// The lines of a column, in order.
class BlockColumn {
 public:
  void Pen(int pen) { lines_.push_back({BlockLine::Kind::Pen, pen, {}, 0}); }
  void Text(std::string text) { lines_.push_back({BlockLine::Kind::Text, 0, std::move(text), 0}); }
  void Value(std::string label, double value) {
    lines_.push_back({BlockLine::Kind::Value, 0, std::move(label), value});
  }
  // What every column begins with: the project's first free text line when shorter than 25
  // characters, the material's name, numbers and group.
  void MaterialHead(const CurrentMaterial& material, std::string_view firstTextLine);
  std::vector<BlockLine> Take() { return std::move(lines_); }

 private:
  std::vector<BlockLine> lines_;
};

// firstTextLine: the project's first free text line, shown when shorter than 25
// characters. The strengths are scaled with the size model; operatingPointLines follow
// them in the operating point's pen (the safety factors of a single fatigue diagram).
std::vector<BlockLine> MaterialBlockLines(const CurrentMaterial& material,
                                          std::string_view firstTextLine,
                                          const NumberSettings& numbers,
                                          SizeInfluence model = SizeInfluence::Classic,
                                          const std::vector<std::string>& operatingPointLines = {});

// How the column's lines are set so that the last one stays above kBlockFoot and the
// widest ends before kBlockRight: the usual height, width and spacing while they fit;
// else a tighter line step, down to 1.1 text heights, and narrower characters; only a
// column that still does not fit gets smaller text. shownLength gives the characters a
// line writes (value lines are formatted by the drawing layer); characterWidth is the
// width of a character per unit of text width (the configured CAD text width).
struct BlockSetting {
  double height = kBlockTextHeight;
  double width = kBlockTextWidth;
  double lineSpacing = kBlockLineSpacing;  // CadLineSpacing: the step is height · 1.6 · this
};
BlockSetting FitBlock(const std::vector<BlockLine>& lines,
                      const std::function<size_t(const BlockLine&)>& shownLength,
                      double characterWidth);

}  // namespace vrk1
