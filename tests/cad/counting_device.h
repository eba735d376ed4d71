#pragma once
// What a drawing sends to a device, counted per DXF layer and entity type, and the same
// counts as tests/cad/dxf_check.py prints them for a file ezdxf read.
#include <map>
#include <sstream>
#include <string>

#include "cad/cad_numbers.h"
#include "cad/dxf_writer.h"
#include "graphics/drawing_layer.h"
#include "util/settings.h"

namespace vrk1::testing {

using EntityCounts = std::map<std::string, int>;  // "layer TYPE" -> entities

class CountingDevice : public CadDevice {
 public:
  explicit CountingDevice(const Settings& settings) : settings_(settings) {}
  EntityCounts counts;

  bool Open(const std::string&) override { return true; }
  void Sheet(double, double, double, double) override {}
  void LayerTables(int) override {}
  void BeginPage() override {}
  void EndPage() override {}
  Outcome Close() override { return Outcome::Done(); }
  void Pen(int pen) override { layer_ = DxfLayerName(settings_, pen); }
  void LineStyle(int) override {}
  void TextStyle(int, double, double, double) override {}
  void Line(double, double, double, double) override { Count("LINE"); }
  void Circle(double, double, double) override { Count("CIRCLE"); }
  void Arc(double, double, double s, double e, double) override {
    Count(ArcIsFullCircle(s, e) ? "CIRCLE" : "ARC");
  }
  void Text(std::string_view, double, double, const CadTextState&) override { Count("TEXT"); }
  void Solid(const std::array<double, 8>&) override { Count("SOLID"); }
  void InsertBlock(std::string_view, double, double, double, double, double) override {
    Count("INSERT");
  }

 private:
  void Count(const std::string& type) { ++counts[layer_ + " " + type]; }
  const Settings& settings_;
  std::string layer_ = "0";
};

// The "<layer> <type> <count>" lines of dxf_check.py's output (after its "errors" line).
inline EntityCounts DxfCheckCounts(const std::string& output) {
  EntityCounts counted;
  std::istringstream in(output);
  std::string text;
  std::getline(in, text);  // errors <n>
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string layer, type;
    int n = 0;
    if (line >> layer >> type >> n) counted[layer + " " + type] = n;
  }
  return counted;
}

}  // namespace vrk1::testing
