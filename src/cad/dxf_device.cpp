#include "cad/dxf_device.h"

#include "util/platform/io_result.h"
#include "util/prompts.h"

namespace vrk1 {

DxfDevice::DxfDevice(const Settings& settings, Prompts& prompts, CloseAction afterClose)
    : prompts_(prompts), afterClose_(std::move(afterClose)), writer_(settings, file_) {}

bool DxfDevice::Open(const std::string& fileName) {
  fileName_ = fileName;
  writer_.SelectLayer(0);
  const int code = file_.Create(fileName);
  return prompts_.CheckCreated(code).IsDone();
}

void DxfDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  writer_.Header(xmin, ymin, xmax, ymax);
}

void DxfDevice::LayerTables(int layerSet) {
  writer_.Tables(layerSet);
}

void DxfDevice::BeginPage() {
  writer_.BeginEntities();
}

void DxfDevice::EndPage() {
  writer_.EndEntities();
}

Outcome DxfDevice::Close() {
  writer_.EndFile();
  Outcome closed = prompts_.CheckLineWritten(file_.Close());
  if (closed && afterClose_) return afterClose_(fileName_);
  return closed;
}

void DxfDevice::Pen(int pen) {
  writer_.SelectLayer(pen);
}

void DxfDevice::Line(double x1, double y1, double x2, double y2) {
  writer_.Line(x1, y1, x2, y2);
}

void DxfDevice::Circle(double x, double y, double r) {
  writer_.Circle(x, y, r);
}

void DxfDevice::Arc(double x, double y, double startDeg, double endDeg, double r) {
  writer_.Arc(x, y, startDeg, endDeg, r);
}

void DxfDevice::Text(std::string_view text, double x, double y, const CadTextState& style) {
  writer_.Text(text, x, y, style);
}

void DxfDevice::Solid(const std::array<double, 8>& corners) {
  writer_.Solid(corners);
}

void DxfDevice::InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                            double yScale) {
  writer_.Insert(name, x, y, angle, xScale, yScale);
}

}  // namespace vrk1
