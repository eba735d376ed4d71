/*
 * Turns recorded drawing operations into one readable text line each. Describe(op) writes the
 * operation's name and then only the fields that kind uses. Describe(plot) applies it to a plot's
 * operations in their order, and both use Num so every number is formatted the same way.
 */
#include "diagrams/diagram_plot.h"

#include <cmath>
#include <cstdio>

namespace vrk1 {
namespace {

// Values within 1e-9 of zero print as "0", so a rounding residue such as -1e-15, or a negative
// zero, does not show up as "-1e-15" or "-0".
std::string Num(double v) {
  if (std::fabs(v) < 1e-9) v = 0;
  char buffer[32];
  // %.6g keeps up to six significant digits and drops trailing zeros: 150.0 prints "150", 0.5
  // prints "0.5" and 1234567 prints "1.23457e+06".
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

// Each value gets a leading space, so "MOVE" + Nums({0, -200}) yields "MOVE 0 -200".
std::string Nums(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) out += " " + Num(v);
  return out;
}

}  // namespace

std::string Describe(const DiagramOp& op) {
  using K = DiagramOp::Kind;
  switch (op.kind) {
    case K::Pen:
      return "PEN " + std::to_string(op.n);
    case K::LineStyle:
      return "STYLE " + std::to_string(op.n);
    case K::TextStyle:
      return "TEXTSTYLE " + std::to_string(op.n) + Nums({op.a, op.b, op.c});
    case K::MoveTo:
      return "MOVE" + Nums({op.a, op.b});
    case K::LineTo:
      return "TO" + Nums({op.a, op.b});
    case K::Line:
      return "LINE" + Nums({op.a, op.b, op.c, op.d});
    case K::RawLine:
      return "RAWLINE" + Nums({op.a, op.b, op.c, op.d});
    case K::Circle:
      return "CIRCLE" + Nums({op.a, op.b, op.c});
    case K::Text:
      return "TEXT" + Nums({op.a, op.b}) + " " + op.text;
    case K::SheetText:
      return "SHEETTEXT" + Nums({op.a, op.b}) + " " + op.text;
    case K::SheetLine:
      return "SHEETLINE" + Nums({op.a, op.b, op.c, op.d});
    case K::Arrow:
      return "ARROW " + std::to_string(op.n) + Nums({op.a, op.b, op.c});
  }
  // Returned only for a kind value that matches none of the cases above.
  return "";
}

std::vector<std::string> Describe(const DiagramPlot& plot) {
  std::vector<std::string> lines;
  for (const DiagramOp& op : plot.Ops()) lines.push_back(Describe(op));
  return lines;
}

}  // namespace vrk1
