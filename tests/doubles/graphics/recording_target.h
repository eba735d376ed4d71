#pragma once
// Test devices that write down what they receive, one readable line per call: a replay
// target ("LINE 10 20 30 40") and a drawing device ("LINE 10 5 11 6").
#include <string>
#include <vector>

#include "graphics/cad_device.h"
#include "graphics/replay_target.h"

namespace vrk1 {

class RecordingTarget : public ReplayTarget {
 public:
  std::vector<std::string> calls;

  void SetColour(Rgb colour) override;
  void SetLineStyle(LineStyle style) override;
  void SetLineWidth(int width) override;
  void Line(DevicePoint from, DevicePoint to) override;
  void Ellipse(const DeviceBox& box) override;
  void Arc(const DeviceBox& box, DevicePoint start, DevicePoint end) override;
  void Polygon(const std::array<DevicePoint, 4>& corners) override;
  void Text(const TextRun& run) override;
  void Frame(const DeviceBox& box, Rgb colour) override;
};

class RecordingCadDevice : public CadDevice {
 public:
  std::vector<std::string> calls;
  bool openResult = true;  // what Open answers

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int layerSet) override;
  void BeginPage() override;
  void EndPage() override;
  Outcome Close() override;
  void Pen(int pen) override;
  void LineStyle(int style) override;
  void TextStyle(int font, double angle, double height, double width) override;
  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double x, double y, double r) override;
  void Arc(double x, double y, double startDeg, double endDeg, double r) override;
  void Text(std::string_view text, double x, double y, const CadTextState& style) override;
  void Solid(const std::array<double, 8>& corners) override;
  void InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                   double yScale) override;
};

}  // namespace vrk1
