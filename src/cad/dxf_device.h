#pragma once
// Drawing devices 1 (DXF file) and 4 (DXF file for the plot program): every primitive
// goes to the DXF writer; a file error is reported through the file error routines when
// the drawing closes. Device 4 hands the finished file to its close action (starting
// the plot program).
//
// Borrows the settings and the prompts, which must outlive it. Owns the open file.
#include <functional>
#include <string>

#include "cad/cad_output_file.h"
#include "cad/dxf_writer.h"
#include "graphics/cad_device.h"

namespace vrk1 {

class Prompts;
struct Settings;

class DxfDevice : public CadDevice {
 public:
  // Runs after the file was closed without error.
  using CloseAction = std::function<Outcome(const std::string& fileName)>;

  DxfDevice(const Settings& settings, Prompts& prompts, CloseAction afterClose = {});

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int layerSet) override;
  void BeginPage() override;
  void EndPage() override;
  Outcome Close() override;
  void Pen(int pen) override;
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
  Prompts& prompts_;
  CloseAction afterClose_;
  CadOutputFile file_;
  DxfWriter writer_;
  std::string fileName_;  // the open drawing's file
};

}  // namespace vrk1
