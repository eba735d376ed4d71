#include "cad/dxf_block_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

#include "cad/cad_numbers.h"
#include "graphics/cad_device.h"
#include "util/number_format.h"
#include "util/platform/file_io.h"
#include "util/prompts.h"
#include "util/settings.h"

namespace vrk1 {
namespace {

constexpr double kDegrees = 180 / std::numbers::pi;

bool Finite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// A value that is no number, or no finite one, counts as 0.
double Number(const std::string& text) {
  const double v = ParseFloat(text);
  return std::isfinite(v) ? v : 0;
}

// A block name is a file name in the temporary folder, never a path.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string BlockFile(const Settings& settings, std::string_view name) {
  std::string path = settings.tempFolder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + "$" + std::string(name) + ".dx$";
}

// The pairs of a block file up to "0 / EOF". Values keep their blanks except the line
// end; group codes are read as integers (anything else counts as 0).
std::vector<std::pair<int, std::string>> ReadPairs(const std::string& content) {
  std::vector<std::pair<int, std::string>> pairs;
  std::size_t at = 0;
  const auto nextLine = [&](std::string& line) {
    if (at >= content.size()) return false;
    std::size_t end = content.find('\n', at);
    if (end == std::string::npos) end = content.size();
    line.assign(content, at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    return true;
  };
  std::string code, value;
  while (nextLine(code) && nextLine(value)) {
    const int64_t n = ParseInt(code);
    const int group = (n < -32768 || n > 32767) ? 0 : static_cast<int>(n);
    if (group == 0 && value == "EOF") break;
    pairs.emplace_back(group, value);
  }
  return pairs;
}

// The pairs of the entity starting at pairs[i] (its group 0), up to the next group 0.
struct Entity {
  std::size_t begin = 0, end = 0;
};

Entity EntityAt(const std::vector<std::pair<int, std::string>>& pairs, std::size_t i) {
  std::size_t end = i + 1;
  while (end < pairs.size() && pairs[end].first != 0) ++end;
  return {i + 1, end};
}

}  // namespace

DxfBlockReader::DxfBlockReader(const Settings& settings, Prompts& prompts, CadDevice& device,
                               RemarkSink remark, FileReader read)
    : settings_(settings),
      prompts_(prompts),
      device_(device),
      remark_(std::move(remark)),
      read_(read ? std::move(read)
                 : [](const std::string& path) { return platform::ReadWholeFile(path); }) {}

Outcome DxfBlockReader::Draw(std::string_view blockName, double xScale, double yScale, double angle,
                             double x, double y, int callerPen) {
  pen_ = callerPen;
  drawn_ = Outcome::Done();
  DrawNested(blockName, xScale, yScale, angle, x, y);
  device_.Pen(callerPen);
  return drawn_;
}

void DxfBlockReader::DrawNested(std::string_view blockName, double xScale, double yScale,
                                double angle, double x, double y) {
  struct Level {
    DxfBlockReader& reader;
    Transform saved;
    int pen;
    ~Level() {
      reader.transform_ = saved;
      reader.pen_ = pen;
      --reader.level_;
    }
  } level{*this, transform_, pen_};
  if (++level_ > kMaxLevel) {
    prompts_.ErrorMessage("error blockno." + std::to_string(level_));
    return;
  }
  const auto [ox, oy] = Map(x, y);
  transform_ = {ox, oy, transform_.rotation + angle, transform_.xScale * xScale,
                transform_.yScale * yScale};

  std::optional<std::string> content;
  if (IsPlainName(blockName)) content = read_(BlockFile(settings_, blockName));
  if (!content) {
    if (remark_) remark_("Invalid temp directory");
    drawn_ = Outcome::Failed("Invalid temp directory");
    return;
  }
  DrawEntities(ReadPairs(*content));
}

void DxfBlockReader::DrawEntities(const Pairs& pairs) {
  std::size_t i = 0;
  while (i < pairs.size() && pairs[i].first != 0) ++i;  // pairs before the first entity
  while (i < pairs.size()) i = DrawEntity(pairs, i);
}

std::pair<double, double> DxfBlockReader::Map(double x, double y) const {
  const double r = transform_.rotation / kDegrees;
  const double sx = x * transform_.xScale, sy = y * transform_.yScale;
  return {transform_.x + sx * std::cos(r) - sy * std::sin(r),
          transform_.y + sx * std::sin(r) + sy * std::cos(r)};
}

void DxfBlockReader::SelectLayer(std::string_view name) {
  pen_ = PenOfLayerName(settings_, name);
  device_.Pen(pen_);
}

void DxfBlockReader::Line(double x1, double y1, double x2, double y2) {
  const auto [ax, ay] = Map(x1, y1);
  const auto [bx, by] = Map(x2, y2);
  if (Finite({ax, ay, bx, by})) device_.Line(ax, ay, bx, by);
}

void DxfBlockReader::Arc(double x, double y, double r, double startDeg, double endDeg) {
  // A circle stays a circle: its radius takes the x scale.
  const auto [cx, cy] = Map(x, y);
  const double radius = std::fabs(r * transform_.xScale);
  const double start = startDeg + transform_.rotation, end = endDeg + transform_.rotation;
  if (Finite({cx, cy, radius, start, end}) && radius > 0) device_.Arc(cx, cy, start, end, radius);
}

void DxfBlockReader::ArcThrough(double x1, double y1, double x2, double y2, double includedDeg) {
  const double dx = x2 - x1, dy = y2 - y1;
  const double chord = std::hypot(dx, dy);
  const double half = includedDeg / kDegrees / 2;
  if (!(chord > 0) || std::sin(half) == 0) {
    Line(x1, y1, x2, y2);
    return;
  }
  // The centre lies on the chord's perpendicular bisector, left of the chord for a
  // counterclockwise arc.
  const double h = chord / 2 / std::tan(half);
  const double cx = (x1 + x2) / 2 - dy / chord * h, cy = (y1 + y2) / 2 + dx / chord * h;
  const double r = chord / 2 / std::fabs(std::sin(half));
  const double a1 = std::atan2(y1 - cy, x1 - cx) * kDegrees;
  const double a2 = std::atan2(y2 - cy, x2 - cx) * kDegrees;
  if (includedDeg > 0) {
    Arc(cx, cy, r, a1, a2);
  } else {
    Arc(cx, cy, r, a2, a1);
  }
}

std::size_t DxfBlockReader::DrawEntity(const Pairs& pairs, std::size_t i) {
  const std::string& type = pairs[i].second;
  const Entity e = EntityAt(pairs, i);
  if (type == "POLYLINE") return DrawPolyline(pairs, i);
  double v[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // groups 10-13 and 20-23 as x/y pairs
  double radius = 0, height = 0, widthFactor = 1, start = 0, end = 0, xScale = 1, yScale = 1,
         angle = 0;
  std::string text, block;
  for (std::size_t k = e.begin; k < e.end; ++k) {
    const auto& [code, value] = pairs[k];
    if (code >= 10 && code <= 13) v[2 * (code - 10)] = Number(value);
    if (code >= 20 && code <= 23) v[2 * (code - 20) + 1] = Number(value);
    switch (code) {
      case 1:
        text = value;
        break;
      case 2:
        block = value;
        break;
      case 8:
        SelectLayer(value);
        break;
      case 40:
        radius = height = Number(value);
        break;
      case 41:
        xScale = widthFactor = Number(value);
        break;
      case 42:
        yScale = Number(value);
        break;
      case 50:
        start = angle = Number(value);
        break;
      case 51:
        end = Number(value);
        break;
      default:
        break;
    }
  }
  if (type == "LINE") {
    Line(v[0], v[1], v[2], v[3]);
  } else if (type == "CIRCLE") {
    Arc(v[0], v[1], radius, 0, 360);
  } else if (type == "ARC") {
    Arc(v[0], v[1], radius, start, end);
  } else if (type == "SOLID") {
    std::array<double, 8> corners{};
    for (int c = 0; c < 4; ++c)
      std::tie(corners[2 * c], corners[2 * c + 1]) = Map(v[2 * c], v[2 * c + 1]);
    if (std::all_of(corners.begin(), corners.end(), [](double d) { return std::isfinite(d); })) {
      device_.Solid(corners);
    }
  } else if (type == "TEXT") {
    const auto [x, y] = Map(v[0], v[1]);
    CadTextState style;
    style.height = std::fabs(height * transform_.yScale);
    style.widthFactor = widthFactor;
    style.angle = angle + transform_.rotation;
    const double charWidth =
        style.height * widthFactor *
        std::fabs(transform_.xScale / (transform_.yScale == 0 ? 1 : transform_.yScale));
    if (!text.empty() && Finite({x, y, style.height, style.angle, charWidth})) {
      device_.TextStyle(0, style.angle, style.height, 0.95 * charWidth);
      device_.Text(text, x, y, style);
    }
  } else if (type == "INSERT") {
    const bool hasXScale = std::any_of(pairs.begin() + e.begin, pairs.begin() + e.end,
                                       [](const auto& p) { return p.first == 41; });
    const bool hasYScale = std::any_of(pairs.begin() + e.begin, pairs.begin() + e.end,
                                       [](const auto& p) { return p.first == 42; });
    const int pen = pen_;
    DrawNested(block, hasXScale ? xScale : 1, hasYScale ? yScale : 1, angle, v[0], v[1]);
    pen_ = pen;
    device_.Pen(pen);
  }
  return e.end;
}

std::size_t DxfBlockReader::DrawPolyline(const Pairs& pairs, std::size_t i) {
  const Entity head = EntityAt(pairs, i);
  int flags = 0;
  for (std::size_t k = head.begin; k < head.end; ++k) {
    if (pairs[k].first == 8) SelectLayer(pairs[k].second);
    if (pairs[k].first == 70) flags = static_cast<int>(ParseInt(pairs[k].second));
  }
  if (head.end >= pairs.size() || pairs[head.end].second != "VERTEX") {
    prompts_.ErrorMessage("Error in DXF File");
    return pairs.size();
  }
  struct Vertex {
    double x = 0, y = 0, bulge = 0;
  };
  std::vector<Vertex> vertices;
  std::size_t at = head.end;
  while (at < pairs.size() && pairs[at].second == "VERTEX") {
    const Entity e = EntityAt(pairs, at);
    Vertex vertex;
    for (std::size_t k = e.begin; k < e.end; ++k) {
      if (pairs[k].first == 10) vertex.x = Number(pairs[k].second);
      if (pairs[k].first == 20) vertex.y = Number(pairs[k].second);
      if (pairs[k].first == 42) vertex.bulge = Number(pairs[k].second);
    }
    vertices.push_back(vertex);
    at = e.end;
  }
  if (at < pairs.size() && pairs[at].second == "SEQEND") at = EntityAt(pairs, at).end;
  for (std::size_t k = 0; k + 1 < vertices.size(); ++k) {
    const Vertex& a = vertices[k];
    const Vertex& b = vertices[k + 1];
    const double included = 4 * std::atan(a.bulge) * kDegrees;
    if (included != 0) {
      ArcThrough(a.x, a.y, b.x, b.y, included);
    } else {
      Line(a.x, a.y, b.x, b.y);
    }
  }
  if ((flags & 1) && vertices.size() > 1) {
    Line(vertices.back().x, vertices.back().y, vertices.front().x, vertices.front().y);
  }
  return at;
}

}  // namespace vrk1
