#pragma once
// A picture canvas that writes down every call as a line of text, numbers rounded to
// 0.001 mm: "LINE 0 0 2.5 0", "CIRCLE 2.5 0 1", "ARC 0 0 0 90 1", "STYLE 0 2.7 1.9",
// "TEXT 1 2 abc", "COLOUR 12".
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "help/hpgl_canvas.h"

namespace vrk1::testing {

class RecordingCanvas : public HpglCanvas {
 public:
  std::vector<std::string> calls;

  void Line(double x1, double y1, double x2, double y2) override { Add("LINE", {x1, y1, x2, y2}); }
  void Circle(double x, double y, double r) override { Add("CIRCLE", {x, y, r}); }
  void Arc(double cx, double cy, double startDeg, double endDeg, double r) override {
    Add("ARC", {cx, cy, startDeg, endDeg, r});
  }
  void TextStyle(double angle, double height, double width) override {
    Add("STYLE", {angle, height, width});
  }
  void Text(std::string_view oem, double x, double y) override {
    Add("TEXT", {x, y}, " " + std::string(oem));
  }
  void Colour(int n) override { Add("COLOUR", {double(n)}); }

 private:
  void Add(const char* what, std::initializer_list<double> numbers, const std::string& tail = "") {
    std::ostringstream line;
    line << what;
    for (double v : numbers) {
      double rounded = std::round(v * 1000) / 1000;
      if (rounded == 0) rounded = 0;  // no "-0"
      line << ' ' << rounded;
    }
    calls.push_back(line.str() + tail);
  }
};

}  // namespace vrk1::testing
