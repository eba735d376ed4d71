#pragma once
// Formats a drawing as DXF: every call appends group-code / value line pairs to the
// drawing file. The writer keeps no geometry; coordinates arrive in sheet millimetres
// with the origin already applied.
//
// DXF group pair (two CR LF lines):
//   group code, right-aligned in 3 characters ("  0", " 10")
//   value: a text, an integer without blanks, or a real with the configured decimals
//
// Borrows the settings and the file, which must outlive it. The current layer starts as
// "0" and changes only with SelectLayer.
#include <array>
#include <string>
#include <string_view>

#include "graphics/cad_device.h"

namespace vrk1 {

class CadOutputFile;
struct Settings;

// Layer sets of the tables: 0 five configured layers, 1 layers 0..15, 2 the configured
// layers and the pens 16..31 (the diagrams use 2).
constexpr int kLayerSetConfigured = 0;
constexpr int kLayerSetSixteen = 1;
constexpr int kLayerSetDiagrams = 2;

class DxfWriter {
 public:
  DxfWriter(const Settings& settings, CadOutputFile& out);

  void Header(double xmin, double ymin, double xmax, double ymax);
  void Tables(int layerSet);
  void BeginEntities();
  void EndEntities();
  void EndFile();

  void SelectLayer(int pen);
  const std::string& LayerName() const { return layer_; }

  void Line(double x1, double y1, double x2, double y2);
  void Circle(double x, double y, double r);
  // A full turn (or no turn) is written as a circle.
  void Arc(double x, double y, double startDeg, double endDeg, double r);
  // text is OEM; it is converted by the CAD text mode.
  void Text(std::string_view text, double x, double y, const CadTextState& style);
  // Corners in the caller's order.
  void Solid(const std::array<double, 8>& corners);
  void Insert(std::string_view blockName, double x, double y, double angle, double xScale,
              double yScale);

 private:
  void Pair(int code, std::string_view value);
  void Real(int code, double value);
  void ShortReal(int code, double value);  // width factors and angles
  void Int(int code, int value);
  void EntityStart(std::string_view type);
  void LineType(std::string_view name, std::string_view description, int elements,
                std::string_view patternLength);
  void Layer(std::string_view name, int colour, std::string_view lineType);

  const Settings& settings_;
  CadOutputFile& out_;
  std::string layer_ = "0";  // layer of the following entities
};

// True when an arc from startDeg to endDeg is drawn as a full circle.
bool ArcIsFullCircle(double startDeg, double endDeg);

}  // namespace vrk1
