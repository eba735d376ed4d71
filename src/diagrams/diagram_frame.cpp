/*
 * Maps data coordinates to sheet positions by scaling the range onto the axis length and shifting
 * by the origin, and clips lines to the range. ClipLine lets lines whose ends stay within a 1 %
 * margin pass unchanged. Otherwise it uses Inside and EdgeCrossing, which relies on
 * CrossingParameter, to cut back the end lying farther out.
 */
#include "diagrams/diagram_frame.h"

#include <array>
#include <cmath>

namespace vrk1 {
namespace {

constexpr double kFarOutside = 0.01;  // fraction of the range beyond which lines are clipped
constexpr double kTolerance = 1e-12;  // for crossings on degenerate ranges

// Parameter t where the coordinate running from p to q reaches value; nothing when it
// does not change along the segment.
std::optional<double> CrossingParameter(double p, double q, double value) {
  if (q == p) return std::nullopt;
  // For example, p 0, q 10 and value 4 give t 0.4; values outside 0..1 lie beyond the segment's
  // ends.
  return (value - p) / (q - p);
}

}  // namespace

void DiagramFrame::SetDiagramRange(double xmin, double ymin, double xmax, double ymax) {
  rangeXMin_ = xmin;
  rangeYMin_ = ymin;
  rangeXMax_ = xmax;
  rangeYMax_ = ymax;
}

double DiagramFrame::DiagramX(double x) const {
  // Range 0..600 on a 100-unit axis at origin 20 puts x = 300 at 70.
  return (x - rangeXMin_) / RangeX() * axisLengthX_ + axisOriginX_;
}

double DiagramFrame::DiagramY(double y) const {
  return (y - rangeYMin_) / RangeY() * axisLengthY_ + axisOriginY_;
}

bool DiagramFrame::FarOutside(Point2D p) const {
  const double fx = kFarOutside * RangeX();
  const double fy = kFarOutside * RangeY();
  return p.x <= rangeXMin_ - fx || p.x >= rangeXMax_ + fx || p.y <= rangeYMin_ - fy ||
         p.y >= rangeYMax_ + fy;
}

bool DiagramFrame::Inside(Point2D p) const {
  return p.x >= rangeXMin_ && p.x <= rangeXMax_ && p.y >= rangeYMin_ && p.y <= rangeYMax_;
}

std::optional<Point2D> DiagramFrame::EdgeCrossing(Point2D from, Point2D to) const {
  struct Edge {
    bool horizontal;  // y = value, else x = value
    double value;
  };
  const std::array<Edge, 4> edges = {
      {{true, rangeYMin_}, {false, rangeXMax_}, {true, rangeYMax_}, {false, rangeXMin_}}};
  for (const Edge& edge : edges) {
    const auto t = edge.horizontal ? CrossingParameter(from.y, to.y, edge.value)
                                   : CrossingParameter(from.x, to.x, edge.value);
    if (!t || *t < -kTolerance || *t > 1 + kTolerance) continue;
    Point2D p{from.x + *t * (to.x - from.x), from.y + *t * (to.y - from.y)};
    if (edge.horizontal) {
      // The crossing is snapped onto the edge. A crossing of the edge's line outside the range's
      // extent is skipped, so that a later edge can still be found.
      p.y = edge.value;
      if (p.x < rangeXMin_ - kTolerance || p.x > rangeXMax_ + kTolerance) continue;
    } else {
      p.x = edge.value;
      if (p.y < rangeYMin_ - kTolerance || p.y > rangeYMax_ + kTolerance) continue;
    }
    return p;
  }
  return std::nullopt;
}

std::optional<Segment> DiagramFrame::ClipLine(double x1, double y1, double x2, double y2) const {
  Point2D a{x1, y1}, b{x2, y2};
  if (!FarOutside(a) && !FarOutside(b)) return Segment{a, b};
  const bool aInside = Inside(a), bInside = Inside(b);
  if (!aInside && !bInside) return std::nullopt;
  // outside refers into a or b, so moving it changes the returned segment while keeping its
  // from/to order.
  Point2D& outside = aInside ? b : a;
  const Point2D inside = aInside ? a : b;
  const auto crossing = EdgeCrossing(inside, outside);
  if (!crossing) return std::nullopt;
  outside = *crossing;
  return Segment{a, b};
}

}  // namespace vrk1
