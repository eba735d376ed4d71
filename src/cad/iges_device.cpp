#include "cad/iges_device.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

#include "util/platform/io_result.h"
#include "util/platform/path_names.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

IgesDate DayOf(const std::tm& local) {
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string InTempFolder(const Settings& settings, const char* name) {
  std::string path = settings.runFolder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + name;
}

}  // namespace

IgesDevice::IgesDevice(const Settings& settings, Prompts& prompts, IgesWriter::RemarkSink remark,
                       const platform::Clock& clock)
    : settings_(settings), prompts_(prompts), writer_(settings, std::move(remark)), clock_(clock) {}

bool IgesDevice::Open(const std::string& fileName) {
  fileName_ = fileName;
  const int code = writer_.Create(fileName, InTempFolder(settings_, kIgesTempName));
  return prompts_.CheckCreated(code).IsDone();
}

void IgesDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  const std::string stem = platform::StemOf(fileName_);
  writer_.Start(stem, std::max(xmax, ymax), DayOf(clock_.LocalNow()));
}

Outcome IgesDevice::Close() {
  return prompts_.CheckLineWritten(writer_.Finish());
}

void IgesDevice::Line(double x1, double y1, double x2, double y2) {
  writer_.Line(x1, y1, x2, y2);
}

void IgesDevice::Circle(double x, double y, double r) {
  writer_.Circle(x, y, r);
}

void IgesDevice::Arc(double x, double y, double startDeg, double endDeg, double r) {
  const double s = startDeg * std::numbers::pi / 180, e = endDeg * std::numbers::pi / 180;
  writer_.Arc(x, y, x + r * std::cos(s), y + r * std::sin(s), x + r * std::cos(e),
              y + r * std::sin(e));
}

void IgesDevice::Text(std::string_view text, double x, double y, const CadTextState& style) {
  writer_.Text(text, x, y, style);
}

void IgesDevice::Solid(const std::array<double, 8>& corners) {
  writer_.Solid(corners);
}

void IgesDevice::InsertBlock(std::string_view name, double x, double y, double angle, double,
                             double) {
  writer_.Insert(name, x, y, angle);
}

}  // namespace vrk1
