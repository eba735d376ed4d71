#pragma once
// Drawing device 5: the tab-separated drawing text file. One line per primitive, fields
// separated by TAB, numbers with the configured DXF decimals and the configured decimal
// mark:
//   SECTION ENTITIES                    at the start of the page
//   MINMAX  xmin ymin xmax ymax         the sheet
//   LINE x1 y1 x2 y2 / CIRCLE x y r / ARC x y r start end / TEXT x y text
//   SOLID x1 y1 .. x4 y4 / INSERT name x y angle xscale yscale
//   EOF                                 at the close
// No header, tables, layers or text style are written.
//
// Borrows the settings and the prompts, which must outlive it. Owns the open file.
#include <string>

#include "cad/cad_output_file.h"
#include "graphics/cad_device.h"

namespace vrk1 {

class Prompts;
struct Settings;

class DrawingTextDevice : public CadDevice {
 public:
  DrawingTextDevice(const Settings& settings, Prompts& prompts);

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int) override {}
  void BeginPage() override;
  void EndPage() override {}
  Outcome Close() override;
  // The layer is kept but never written.
  void Pen(int pen) override { pen_ = pen; }
  void LineStyle(int) override {}
  void TextStyle(int, double, double, double) override {}
  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double x, double y, double r) override;
  void Arc(double x, double y, double startDeg, double endDeg, double r) override;
  void Text(std::string_view text, double x, double y, const CadTextState& style) override;
  void Solid(const std::array<double, 8>& corners) override;
  void InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                   double yScale) override;

 private:
  // Appends TAB and the number to line.
  void Field(std::string& line, double value);

  const Settings& settings_;
  Prompts& prompts_;
  CadOutputFile file_;
  int pen_ = 0;  // the selected layer, not part of the file
};

}  // namespace vrk1
