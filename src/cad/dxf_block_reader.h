#pragma once
// Draws small entity-only DXF files (logos and other blocks) on a drawing device with an
// insertion point, scales and a rotation: the block reader behind block insertions on
// the screen. A block named NAME is the file "$NAME.dx$" of the temporary folder.
//
// Block file: pairs of lines, an integer group code and a value, up to "0 / EOF" or the
// end of the file. Entities LINE, POLYLINE (VERTEX .. SEQEND, bulges), CIRCLE, ARC,
// TEXT, SOLID and INSERT (nested blocks, at most 4 levels) are drawn; anything else is
// passed over. Layer names select the pens.
//
// Block files are read from the disk, or through the reader given (the fuzzer keeps its
// input in memory).
//
// Borrows the settings, the prompts, the flags and the device, which must outlive it.
// Between calls the nesting level is 0 and the transformation is the identity.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/outcome.h"

namespace vrk1 {

class CadDevice;
class Prompts;
struct Settings;

class DxfBlockReader {
 public:
  using RemarkSink = std::function<void(std::string_view)>;
  // The bytes of the file at path, or nothing when it cannot be read.
  using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
  static constexpr int kMaxLevel = 4;

  DxfBlockReader(const Settings& settings, Prompts& prompts, CadDevice& device, RemarkSink remark,
                 FileReader read = nullptr);

  // DrawDxfBlock: draws the block with its origin at (x, y), scaled and rotated by angle
  // degrees; the device's pen is callerPen again afterwards. Failed when a block file (the
  // block's or a nested one's) could not be read: the picture lacks it.
  Outcome Draw(std::string_view blockName, double xScale, double yScale, double angle, double x,
               double y, int callerPen);

 private:
  struct Transform {
    double x = 0, y = 0;  // origin
    double rotation = 0;  // degrees
    double xScale = 1, yScale = 1;
  };
  using Pairs = std::vector<std::pair<int, std::string>>;

  void DrawNested(std::string_view blockName, double xScale, double yScale, double angle, double x,
                  double y);
  void DrawEntities(const Pairs& pairs);
  // Draws the entity starting at pairs[i]; returns the index of the next entity, or
  // pairs.size() to stop reading the file.
  std::size_t DrawEntity(const Pairs& pairs, std::size_t i);
  std::size_t DrawPolyline(const Pairs& pairs, std::size_t i);
  void SelectLayer(std::string_view name);
  std::pair<double, double> Map(double x, double y) const;
  void Line(double x1, double y1, double x2, double y2);
  void Arc(double x, double y, double r, double startDeg, double endDeg);
  // An arc from (x1, y1) to (x2, y2) turning counterclockwise by includedDeg (clockwise
  // when negative).
  void ArcThrough(double x1, double y1, double x2, double y2, double includedDeg);

  const Settings& settings_;
  Prompts& prompts_;
  CadDevice& device_;
  RemarkSink remark_;
  Outcome drawn_;  // of the block being drawn, nested ones included
  FileReader read_;
  int level_ = 0;        // open block files
  Transform transform_;  // block coordinates to the device's
  int pen_ = 0;          // pen of the block being drawn
};

}  // namespace vrk1
