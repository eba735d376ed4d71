#pragma once
// One output device of the drawing layer. The layer adds the origin, applies the text
// alignment and decides the order of calls; a device only turns each call into its
// output. Coordinates are sheet millimetres.
#include <array>
#include <string>
#include <string_view>

#include "util/outcome.h"

namespace vrk1 {

// Device numbers of CadOpen.
enum class CadDeviceNumber : int {
  kAsk = 0,
  kDxf = 1,
  kIges = 2,
  kScreen = 3,
  kPlotrun = 4,
  kText = 5,
  kSvg = 6,
  kPdf = 7
};
constexpr int kCadDeviceCount = 8;

// The text style texts are written with.
// Text alignment, across (left, centre, right) and up (bottom, centre, top).
inline constexpr int kAlignStart = 0;
inline constexpr int kAlignCentre = 1;
inline constexpr int kAlignEnd = 2;

struct CadTextState {
  double height = 5;       // text height
  double widthFactor = 1;  // width / height, times the configured CAD text width
  double angle = 0;        // rotation, degrees
  double slant = 0;        // oblique angle, degrees
  // The alignment of the text at hand (kAlignStart left …) and the shift along x
  // the layer gave it from the nominal width; a device that knows the width its font
  // really sets places the text by that instead. Files keep the nominal place.
  int alignH = kAlignStart;
  double alignShift = 0;
};

class CadDevice {
 public:
  virtual ~CadDevice() = default;

  // Opens a drawing on fileName (empty for the screen). False when it cannot; the
  // device has then reported why.
  [[nodiscard]] virtual bool Open(const std::string& fileName) = 0;
  virtual void Sheet(double xmin, double ymin, double xmax, double ymax) = 0;
  virtual void LayerTables(int layerSet) = 0;
  virtual void BeginPage() = 0;
  virtual void EndPage() = 0;
  // Ends the drawing; failed, reported by the device, when the file or picture is lost.
  virtual Outcome Close() = 0;

  // Pen already folded to 0..31.
  virtual void Pen(int pen) = 0;
  virtual void LineStyle(int style) = 0;
  virtual void TextStyle(int font, double angle, double height, double width) = 0;

  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  virtual void Circle(double x, double y, double r) = 0;
  virtual void Arc(double x, double y, double startDeg, double endDeg, double r) = 0;
  // text is OEM.
  virtual void Text(std::string_view text, double x, double y, const CadTextState& style) = 0;
  // Corners in DXF order: the third and fourth are crossed.
  virtual void Solid(const std::array<double, 8>& corners) = 0;
  virtual void InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                           double yScale) = 0;
};

}  // namespace vrk1
