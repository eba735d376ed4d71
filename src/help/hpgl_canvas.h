#pragma once
// What an HP-GL/2 help picture draws on: the plot window (through PlotCanvas) or a
// recorder in tests. Coordinates are millimetres of the 160 x 120 sheet; texts are OEM.
#include <string_view>

namespace vrk1 {

class HpglCanvas {
 public:
  virtual ~HpglCanvas() = default;
  virtual void Line(double x1, double y1, double x2, double y2) = 0;
  virtual void Circle(double x, double y, double r) = 0;
  // Counter-clockwise from startDeg to endDeg.
  virtual void Arc(double cx, double cy, double startDeg, double endDeg, double r) = 0;
  // Height and width of the characters of the following texts, angle in degrees.
  virtual void TextStyle(double angle, double height, double width) = 0;
  virtual void Text(std::string_view oem, double x, double y) = 0;
  // A plot window colour number.
  virtual void Colour(int n) = 0;
};

}  // namespace vrk1
