#include "graphics/recording_target.h"

#include <initializer_list>

#include "graphics/display_list.h"

namespace vrk1 {
namespace {

std::string Join(std::string head, std::initializer_list<double> values) {
  for (double v : values) head += " " + FormatListReal(v);
  return head;
}

std::string Hex(Rgb colour) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += kDigits[(colour >> shift) & 0xF];
  return text;
}

std::string Point(DevicePoint p) {
  return " " + std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string Box(const DeviceBox& b) {
  return Point({b.left, b.top}) + Point({b.right, b.bottom});
}

}  // namespace

void RecordingTarget::SetColour(Rgb colour) {
  calls.push_back("COLOUR " + Hex(colour));
}
void RecordingTarget::SetLineStyle(LineStyle style) {
  calls.push_back("STYLE " + std::to_string(static_cast<int>(style)));
}
void RecordingTarget::SetLineWidth(int width) {
  calls.push_back("WIDTH " + std::to_string(width));
}
void RecordingTarget::Line(DevicePoint from, DevicePoint to) {
  calls.push_back("LINE" + Point(from) + Point(to));
}
void RecordingTarget::Ellipse(const DeviceBox& box) {
  calls.push_back("ELLIPSE" + Box(box));
}
void RecordingTarget::Arc(const DeviceBox& box, DevicePoint start, DevicePoint end) {
  calls.push_back("ARC" + Box(box) + Point(start) + Point(end));
}
void RecordingTarget::Polygon(const std::array<DevicePoint, 4>& c) {
  calls.push_back("POLYGON" + Point(c[0]) + Point(c[1]) + Point(c[2]) + Point(c[3]));
}
void RecordingTarget::Text(const TextRun& run) {
  calls.push_back("TEXT" + Point(run.topLeft) + " h" + std::to_string(run.height) + " w" +
                  std::to_string(run.width) + " e" + std::to_string(run.escapement) + " " +
                  Hex(run.colour) + (run.bold ? " bold" : "") + (run.italic ? " italic" : "") +
                  " " + std::string(run.face) + " [" + std::string(run.text) + "]");
}
void RecordingTarget::Frame(const DeviceBox& box, Rgb colour) {
  calls.push_back("FRAME" + Box(box) + " " + Hex(colour));
}

bool RecordingCadDevice::Open(const std::string& fileName) {
  calls.push_back("OPEN " + fileName);
  return openResult;
}
void RecordingCadDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  calls.push_back(Join("SHEET", {xmin, ymin, xmax, ymax}));
}
void RecordingCadDevice::LayerTables(int layerSet) {
  calls.push_back("TABLES " + std::to_string(layerSet));
}
void RecordingCadDevice::BeginPage() {
  calls.push_back("BEGIN");
}
void RecordingCadDevice::EndPage() {
  calls.push_back("END");
}
Outcome RecordingCadDevice::Close() {
  calls.push_back("CLOSE");
  return Outcome::Done();
}
void RecordingCadDevice::Pen(int pen) {
  calls.push_back("PEN " + std::to_string(pen));
}
void RecordingCadDevice::LineStyle(int style) {
  calls.push_back("LINESTYLE " + std::to_string(style));
}
void RecordingCadDevice::TextStyle(int font, double angle, double height, double width) {
  calls.push_back(Join("TEXTSTYLE " + std::to_string(font), {angle, height, width}));
}
void RecordingCadDevice::Line(double x1, double y1, double x2, double y2) {
  calls.push_back(Join("LINE", {x1, y1, x2, y2}));
}
void RecordingCadDevice::Circle(double x, double y, double r) {
  calls.push_back(Join("CIRCLE", {x, y, r}));
}
void RecordingCadDevice::Arc(double x, double y, double startDeg, double endDeg, double r) {
  calls.push_back(Join("ARC", {x, y, startDeg, endDeg, r}));
}
void RecordingCadDevice::Text(std::string_view text, double x, double y,
                              const CadTextState& style) {
  calls.push_back(Join("TEXT", {x, y, style.height, style.widthFactor, style.angle}) + " [" +
                  std::string(text) + "]");
}
void RecordingCadDevice::Solid(const std::array<double, 8>& c) {
  calls.push_back(Join("SOLID", {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}));
}
void RecordingCadDevice::InsertBlock(std::string_view name, double x, double y, double angle,
                                     double xScale, double yScale) {
  calls.push_back(Join("INSERT " + std::string(name), {x, y, angle, xScale, yScale}));
}

}  // namespace vrk1
