#include "cad/drawing_text_device.h"

#include "cad/cad_numbers.h"
#include "cad/dxf_writer.h"
#include "util/platform/io_result.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/text_conversion.h"

namespace vrk1 {

DrawingTextDevice::DrawingTextDevice(const Settings& settings, Prompts& prompts)
    : settings_(settings), prompts_(prompts) {}

void DrawingTextDevice::Field(std::string& line, double value) {
  if (!WritableNumber(value)) file_.Refuse(kIoBadNumericFormat);
  line.push_back('\t');
  line += DxfReal(settings_, value, settings_.numbers.DecimalMark == 2);
}

bool DrawingTextDevice::Open(const std::string& fileName) {
  const int code = file_.Create(fileName);
  return prompts_.CheckCreated(code).IsDone();
}

void DrawingTextDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  std::string line = "MINMAX";
  for (double v : {xmin, ymin, xmax, ymax}) Field(line, v);
  file_.Line(line);
}

void DrawingTextDevice::BeginPage() {
  file_.Line("SECTION ENTITIES");
}

Outcome DrawingTextDevice::Close() {
  file_.Line("EOF");
  return prompts_.CheckLineWritten(file_.Close());
}

void DrawingTextDevice::Line(double x1, double y1, double x2, double y2) {
  std::string line = "LINE";
  for (double v : {x1, y1, x2, y2}) Field(line, v);
  file_.Line(line);
}

void DrawingTextDevice::Circle(double x, double y, double r) {
  std::string line = "CIRCLE";
  for (double v : {x, y, r}) Field(line, v);
  file_.Line(line);
}

void DrawingTextDevice::Arc(double x, double y, double startDeg, double endDeg, double r) {
  if (ArcIsFullCircle(startDeg, endDeg)) {
    Circle(x, y, r);
    return;
  }
  std::string line = "ARC";
  for (double v : {x, y, r, startDeg, endDeg}) Field(line, v);
  file_.Line(line);
}

void DrawingTextDevice::Text(std::string_view text, double x, double y, const CadTextState&) {
  std::string line = "TEXT";
  Field(line, x);
  Field(line, y);
  line.push_back('\t');
  line += CadText(settings_.numbers, text);
  file_.Line(line);
}

void DrawingTextDevice::Solid(const std::array<double, 8>& corners) {
  std::string line = "SOLID";
  for (double v : corners) Field(line, v);
  file_.Line(line);
}

void DrawingTextDevice::InsertBlock(std::string_view name, double x, double y, double angle,
                                    double xScale, double yScale) {
  std::string line = "INSERT\t";
  line += name;
  for (double v : {x, y, angle, xScale, yScale}) Field(line, v);
  file_.Line(line);
}

}  // namespace vrk1
