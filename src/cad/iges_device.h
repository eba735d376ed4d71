#pragma once
// Drawing device 2: the IGES file. Arcs arrive as centre, radius and angles and leave as
// centre, start and end point; block insertions are placed only for blocks the writer
// knows (the diagrams define none, so they are reported to the remarks).
//
// Borrows the settings and the prompts, which must outlive it; owns the writer.
#include <optional>
#include <string>

#include "cad/iges_writer.h"
#include "graphics/cad_device.h"
#include "util/platform/clock.h"

namespace vrk1 {

class Prompts;
struct Settings;

// The temporary parameter file's name in the temporary folder.
inline constexpr const char* kIgesTempName = "VOVOZERA.$$$";

class IgesDevice : public CadDevice {
 public:
  // The Global section carries the clock's day.
  IgesDevice(const Settings& settings, Prompts& prompts, IgesWriter::RemarkSink remark,
             const platform::Clock& clock = platform::SystemClock());

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int) override {}
  void BeginPage() override {}
  void EndPage() override {}
  Outcome Close() override;
  void Pen(int pen) override { writer_.Pen(pen); }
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
  const Settings& settings_;
  Prompts& prompts_;
  IgesWriter writer_;
  std::string fileName_;
  const platform::Clock& clock_;
};

}  // namespace vrk1
