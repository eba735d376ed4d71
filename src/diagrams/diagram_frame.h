#pragma once
// Where a diagram sits on the 160 × 120 sheet and which data range it shows: the
// transformation from data units to sheet millimetres and the clipping of lines to the
// range. A value type; the diagram sheet keeps one for the run and every diagram
// overwrites it.
#include <optional>

#include "util/math_helpers.h"

namespace vrk1 {

struct Segment {
  Point2D from;
  Point2D to;
};

class DiagramFrame {
 public:
  // The start values: the whole sheet, range 0..160 × 0..120 at origin 0.
  DiagramFrame() = default;

  void SetDiagramSize(double lx, double ly) { axisLengthX_ = lx, axisLengthY_ = ly; }
  void SetDiagramOrigin(double x0, double y0) { axisOriginX_ = x0, axisOriginY_ = y0; }
  void SetDiagramRange(double xmin, double ymin, double xmax, double ymax);

  double DiagramX(double x) const;
  double DiagramY(double y) const;
  // A length on the y axis in sheet units (radii of circles).
  double SheetLengthY(double dy) const { return dy / RangeY() * axisLengthY_; }
  // Text styles shrink with the diagram by this factor.
  double TextScale() const { return Max(axisLengthY_ * 0.01, axisLengthX_ * 0.00625); }

  // The part of the line that is drawn, in data units: unchanged while neither end lies
  // more than 1 % of the range outside; nothing when neither end lies inside the range;
  // else the outside end moved to the first crossing with the bottom, right, top or left
  // edge.
  std::optional<Segment> ClipLine(double x1, double y1, double x2, double y2) const;

  double AxisLengthX() const { return axisLengthX_; }
  double AxisLengthY() const { return axisLengthY_; }
  double AxisOriginX() const { return axisOriginX_; }
  double AxisOriginY() const { return axisOriginY_; }
  double RangeXMin() const { return rangeXMin_; }
  double RangeXMax() const { return rangeXMax_; }
  double RangeYMin() const { return rangeYMin_; }
  double RangeYMax() const { return rangeYMax_; }
  double RangeX() const { return rangeXMax_ - rangeXMin_; }
  double RangeY() const { return rangeYMax_ - rangeYMin_; }

 private:
  bool FarOutside(Point2D p) const;
  bool Inside(Point2D p) const;
  // The first crossing of from→to with the range's edges, bottom, right, top, left.
  std::optional<Point2D> EdgeCrossing(Point2D from, Point2D to) const;

  double axisLengthX_ = 160, axisLengthY_ = 120;
  double axisOriginX_ = 0, axisOriginY_ = 0;
  double rangeXMin_ = 0, rangeXMax_ = 160, rangeYMin_ = 0, rangeYMax_ = 120;
};

}  // namespace vrk1
