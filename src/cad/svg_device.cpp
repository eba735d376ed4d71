#include "cad/svg_device.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "cad/helvetica_metrics.h"
#include "util/code_pages.h"
#include "util/strings.h"

namespace vrk1 {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180;
constexpr const char* kFontFamily = "Helvetica, Arial, 'Liberation Sans', sans-serif";

std::string Colour(Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace

std::string SvgDevice::Point(double x, double y) {
  return X(x) + "," + Y(y);
}

std::string SvgDevice::StrokeAttributes() {
  const SheetStroke& stroke = Stroke();
  std::string attributes =
      " stroke=\"" + Colour(stroke.colour) + "\" stroke-width=\"" + Number(stroke.width) + "\"";
  const std::vector<double> dashes = DashPattern(stroke);
  if (!dashes.empty()) {
    attributes += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      if (i > 0) attributes.push_back(' ');
      attributes += Number(dashes[i]);
    }
    attributes.push_back('"');
  }
  return attributes;
}

void SvgDevice::Line(double x1, double y1, double x2, double y2) {
  body_ += "<line x1=\"" + X(x1) + "\" y1=\"" + Y(y1) + "\" x2=\"" + X(x2) + "\" y2=\"" + Y(y2) +
           "\"" + StrokeAttributes() + "/>\n";
}

void SvgDevice::Circle(double x, double y, double r) {
  body_ += "<circle cx=\"" + X(x) + "\" cy=\"" + Y(y) + "\" r=\"" + Number(std::fabs(r)) + "\"" +
           StrokeAttributes() + "/>\n";
}

void SvgDevice::DrawArc(double x, double y, double startDeg, double sweepDeg, double r) {
  // Counter-clockwise on the sheet is clockwise in SVG's downward y: sweep flag 0.
  const double s = startDeg * kDegToRad, e = (startDeg + sweepDeg) * kDegToRad;
  body_ += "<path d=\"M" + Point(x + r * std::cos(s), y + r * std::sin(s)) + " A" + Number(r) +
           "," + Number(r) + " 0 " + (sweepDeg > 180 ? "1" : "0") + ",0 " +
           Point(x + r * std::cos(e), y + r * std::sin(e)) + "\"" + StrokeAttributes() + "/>\n";
}

void SvgDevice::Solid(const std::array<double, 8>& c) {
  // DXF corner order crosses the third and fourth corner.
  body_ += "<polygon points=\"" + Point(c[0], c[1]) + " " + Point(c[2], c[3]) + " " +
           Point(c[6], c[7]) + " " + Point(c[4], c[5]) + "\" fill=\"" + Colour(Stroke().colour) +
           "\"/>\n";
}

void SvgDevice::DrawText(const SheetText& text) {
  // Text space has y up, SVG's glyphs y down: the matrix takes (u, -v) to the sheet and
  // turns the sheet's y.
  body_ += "<text transform=\"matrix(" + Number(text.a) + " " + Number(-text.b) + " " +
           Number(-text.c) + " " + Number(text.d) + " " + X(text.x) + " " + Y(text.y) +
           ")\" font-size=\"" + Number(text.fontSize) + "\" fill=\"" + Colour(Stroke().colour) +
           "\">";
  // A reader draws the text in whatever font it finds for Helvetica, with that font's
  // widths and kerning: each glyph stands where Helvetica puts it, so that centred and
  // right-aligned texts end where the page placed them in any font. (rsvg ignores x lists
  // on the text itself, textLength and font-kerning; it honours a tspan's x.)
  double x = 0;
  for (const char glyph : text.cp1252) {
    body_ += "<tspan x=\"" + Number(x) + "\">" + HtmlEscaped(Cp1252ToUtf8(std::string(1, glyph))) +
             "</tspan>";
    x += HelveticaWidth(std::string_view(&glyph, 1)) / 1000 * text.fontSize;
  }
  body_ += "</text>\n";
}

std::string SvgDevice::Document() {
  const std::string width = Number(xmax_ - xmin_), height = Number(ymax_ - ymin_);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + width +
         "mm\" height=\"" + height + "mm\" viewBox=\"0 0 " + width + " " + height +
         "\" xml:space=\"preserve\">\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + Colour(Background()) +
         "\"/>\n";
  svg += std::string("<g fill=\"none\" stroke-linejoin=\"round\" font-family=\"") + kFontFamily +
         "\">\n";
  svg += body_;
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace vrk1
