#pragma once
// A diagram's drawing as a list of operations in data units, computed without a
// drawing device: the curves, axes and text column produce it, the sheet replays it
// through the diagram frame onto the drawing layer, and tests read it.
#include <string>
#include <string_view>
#include <vector>

namespace vrk1 {

struct DiagramOp {
  enum class Kind {
    Pen,        // n: pen number
    LineStyle,  // n: line style
    TextStyle,  // n: font, a: angle, b: height, c: width; scaled with the diagram
    MoveTo,     // a, b
    LineTo,     // a, b: clipped line from the current point
    Line,       // a, b to c, d: clipped
    RawLine,    // a, b to c, d: not clipped
    Circle,     // a, b: centre, c: radius in y units
    Text,       // text at a, b
    SheetText,  // text at sheet position a, b
    SheetLine,  // sheet positions a, b to c, d: not clipped
    Arrow,      // n: direction 1 +x, 2 +y, 3 -x, 4 -y; tip at sheet a, b; c: size
  };
  Kind kind = Kind::Pen;
  double a = 0, b = 0, c = 0, d = 0;
  int n = 0;
  std::string text;
};

// Appends operations; the names follow the diagram coordinate operations.
class DiagramPlot {
 public:
  void Pen(int pen) { Add(DiagramOp::Kind::Pen, 0, 0, 0, 0, pen); }
  void LineStyle(int style) { Add(DiagramOp::Kind::LineStyle, 0, 0, 0, 0, style); }
  void TextStyle(int font, double angle, double height, double width) {
    Add(DiagramOp::Kind::TextStyle, angle, height, width, 0, font);
  }
  void MoveTo(double x, double y) { Add(DiagramOp::Kind::MoveTo, x, y); }
  void LineTo(double x, double y) { Add(DiagramOp::Kind::LineTo, x, y); }
  void Line(double x1, double y1, double x2, double y2) {
    Add(DiagramOp::Kind::Line, x1, y1, x2, y2);
  }
  void RawLine(double x1, double y1, double x2, double y2) {
    Add(DiagramOp::Kind::RawLine, x1, y1, x2, y2);
  }
  void Circle(double x, double y, double r) { Add(DiagramOp::Kind::Circle, x, y, r); }
  void Text(std::string_view text, double x, double y) {
    Add(DiagramOp::Kind::Text, x, y, 0, 0, 0, std::string(text));
  }
  void SheetText(std::string_view text, double x, double y) {
    Add(DiagramOp::Kind::SheetText, x, y, 0, 0, 0, std::string(text));
  }
  void SheetLine(double x1, double y1, double x2, double y2) {
    Add(DiagramOp::Kind::SheetLine, x1, y1, x2, y2);
  }
  void Arrow(int direction, double x, double y, double size) {
    Add(DiagramOp::Kind::Arrow, x, y, size, 0, direction);
  }

  const std::vector<DiagramOp>& Ops() const { return ops_; }
  bool Empty() const { return ops_.empty(); }

 private:
  void Add(DiagramOp::Kind kind, double a = 0, double b = 0, double c = 0, double d = 0, int n = 0,
           std::string text = {}) {
    ops_.push_back({kind, a, b, c, d, n, std::move(text)});
  }
  std::vector<DiagramOp> ops_;
};

// One readable line per operation ("MOVE 0 -200", "CIRCLE 150 300 4"), numbers with
// up to six significant digits; for tests and diagnostics.
std::string Describe(const DiagramOp& op);
std::vector<std::string> Describe(const DiagramPlot& plot);

}  // namespace vrk1
