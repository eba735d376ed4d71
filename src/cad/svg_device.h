#pragma once
// Drawing device 6: the sheet as an SVG picture, width and height in millimetres and a
// view box of sheet millimetres (y turned downwards, as SVG counts). Lines, circles and
// arcs are stroked, solids filled, texts are <text> elements that keep their words.
#include "cad/sheet_device.h"

namespace vrk1 {

class SvgDevice : public SheetDevice {
 public:
  SvgDevice(const Settings& settings, Prompts& prompts, RemarkSink remark)
      : SheetDevice(settings, prompts, std::move(remark)) {}

  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double x, double y, double r) override;
  void Solid(const std::array<double, 8>& corners) override;

 private:
  std::string Document() override;
  void DrawText(const SheetText& text) override;
  void DrawArc(double x, double y, double startDeg, double sweepDeg, double r) override;

  // A point as "x,y" in the view box.
  std::string Point(double x, double y);
  std::string X(double x) { return Number(x - xmin_); }
  std::string Y(double y) { return Number(ymax_ - y); }
  // The stroke attributes of the current pen.
  std::string StrokeAttributes();
};

}  // namespace vrk1
