/*
 * Draws a diagram's axes. ComputeAxisRanges rounds a data range to nice bounds, and
 * ChooseAxisRanges may replace those bounds with the limits entered in a dialog. AddAxes then
 * draws the axis lines, the ticks from TickValues, the labels and a dotted grid over those ranges.
 * Lines and labels are placed in data units, while arrows and the title are placed in sheet units
 * taken from the frame. AddAxisTitle needs only the frame's placement, but AddAxes needs the
 * frame's range already set to the ranges it is given.
 */
#include "diagrams/axes.h"

#include <cmath>

#include "util/number_format.h"

namespace vrk1 {
namespace {

constexpr double kTitleHeight = 3.5;
constexpr double kTitleWidth = 2.5;
constexpr double kTitleGap = 2.5;        // sheet units above the diagram
constexpr double kTitleArrowGap = 2;     // title widths between the y axis and the title
constexpr double kAxisOvershoot = 0.05;  // axis lines run this fraction past the range
constexpr double kArrowSize = 0.04;      // of the axis length
constexpr double kTickLength = 0.01;     // of the range

// A stretch of a grid line, in data units.
struct Span {
  double from;
  double to;
};

// The stretches left of spans when [cutFrom, cutTo] is taken out.
std::vector<Span> Without(const std::vector<Span>& spans, double cutFrom, double cutTo) {
  std::vector<Span> left;
  for (const Span& s : spans) {
    // A span that only touches the cut is kept whole. Otherwise up to two pieces remain: spans
    // {[0,10]} cut by [3,5] give {[0,3],[5,10]}, and a cut covering all of [0,10] leaves nothing.
    if (cutTo <= s.from || s.to <= cutFrom) {
      left.push_back(s);
      continue;
    }
    if (s.from < cutFrom) left.push_back({s.from, cutFrom});
    if (cutTo < s.to) left.push_back({cutTo, s.to});
  }
  return left;
}

}  // namespace

AxisRanges ComputeAxisRanges(double xmin, double ymin, double xmax, double ymax) {
  return {NiceAxisRange(xmin, xmax, kAxisSteps), NiceAxisRange(ymin, ymax, kAxisSteps)};
}

AxisRanges ChooseAxisRanges(const AxisRequest& request, bool askLimits, const LimitsDialog& dialog,
                            DiagramLimits& limits) {
  const AxisRanges computed =
      ComputeAxisRanges(request.xmin, request.ymin, request.xmax, request.ymax);
  // Without the option, or without a dialog callback, the computed ranges stand.
  if (!askLimits || !dialog) return computed;
  if (!dialog(request, computed, limits)) return computed;
  // Entered limits go through the same rounding as the request's, so the axes keep nice bounds.
  return ComputeAxisRanges(limits.xmin, limits.ymin, limits.xmax, limits.ymax);
}

std::vector<double> TickValues(const AxisRange& axis) {
  std::vector<double> values;
  // Because the test is negated, it also rejects a NaN step, which yields no ticks.
  if (!(axis.step > 0)) return values;
  // Rounding absorbs floating error: lo 0, hi 600 and step 100 give 6 steps and seven ticks, even
  // if the quotient comes out as 5.9999999.
  const long steps = std::lround((axis.axisHi - axis.axisLo) / axis.step);
  for (long i = 0; i <= steps; ++i) values.push_back(axis.axisLo + i * axis.step);
  return values;
}

void AddAxisTitle(DiagramPlot& plot, const DiagramFrame& frame, const std::string& title) {
  plot.Pen(kPenTitle);
  plot.TextStyle(2, 0, kTitleHeight, kTitleWidth);
  const double centred = frame.AxisOriginX() + frame.AxisLengthX() / 2 -
                         static_cast<double>(title.size()) * kTitleHeight / 2;
  // The y axis' arrow reaches up beside the title; leading blanks already keep most
  // titles clear of it, the others move right.
  const double charWidth = kTitleWidth * frame.TextScale();
  const double leading = static_cast<double>(title.find_first_not_of(' ') == std::string::npos
                                                 ? title.size()
                                                 : title.find_first_not_of(' '));
  // Each leading blank already moves the first visible character one width right, so this is the
  // start that puts that character two widths right of the origin. With TextScale 1.2, charWidth
  // is 3, and a title without blanks starts at least 6 units right of the origin.
  const double clear = frame.AxisOriginX() + (kTitleArrowGap - leading) * charWidth;
  plot.SheetText(title, Max(Max(centred, frame.AxisOriginX()), clear),
                 frame.AxisOriginY() + frame.AxisLengthY() + kTitleGap);
}

void AddAxes(DiagramPlot& plot, const DiagramFrame& frame, const AxisRequest& request,
             const AxisRanges& ranges, const NumberSettings& numbers,
             const std::vector<SheetBox>& keepClear) {
  const double xlo = ranges.x.axisLo, xhi = ranges.x.axisHi;
  const double ylo = ranges.y.axisLo, yhi = ranges.y.axisHi;
  const double rangeX = frame.RangeX(), rangeY = frame.RangeY();
  const std::vector<double> xTicks = TickValues(ranges.x);
  const std::vector<double> yTicks = TickValues(ranges.y);
  plot.Pen(kPenAxes);

  // The x axis line lies at y = 0, so it is drawn only when the y range holds 0. The ticks hang
  // below ylo either way.
  if (ylo <= 0 && 0 <= yhi) {
    const double end = xhi + kAxisOvershoot * rangeX;
    plot.RawLine(xlo, 0, end, 0);
    plot.Arrow(1, frame.DiagramX(end), frame.DiagramY(0), frame.AxisLengthX() * kArrowSize);
  }
  plot.TextStyle(2, 0, 2.3, 1.9);
  for (double v : xTicks) {
    plot.RawLine(v, ylo, v, ylo - kTickLength * rangeY);
    plot.Text(FormatGeneral(numbers, v), v - 0.03 * xhi, ylo - 0.07 * rangeY);
  }
  plot.Text(request.xLabel, 1.06 * xhi, ylo - 0.07 * rangeY);

  if (xlo <= 0 && 0 <= xhi) {
    const double end = yhi + kAxisOvershoot * rangeY;
    plot.RawLine(0, ylo, 0, end);
    plot.Arrow(2, frame.DiagramX(0), frame.DiagramY(end), frame.AxisLengthY() * kArrowSize);
  }
  plot.TextStyle(2, 0, 2.3, 1.9);
  for (double v : yTicks) {
    plot.RawLine(xlo, v, xlo - kTickLength * rangeX, v);
    plot.Text(FormatGeneral(numbers, v), xlo - 0.1 * rangeX, v - 0.01 * rangeY);
  }
  plot.Text(request.yLabel, xlo - 0.1 * rangeX, yhi + 0.07 * rangeY);

  plot.Pen(kPenAxes);
  plot.LineStyle(kGridLineStyle);
  // A grid line at v across the range (vertical: at x = v), cut where it would cross an
  // area kept clear.
  const auto gridLine = [&](bool vertical, double v) {
    const double at = vertical ? frame.DiagramX(v) : frame.DiagramY(v);
    const double origin = vertical ? frame.AxisOriginY() : frame.AxisOriginX();
    const double lo = vertical ? ylo : xlo;
    // The grid position at and the boxes are in sheet units. toData turns sheet lengths along the
    // line back into data counted from lo, the start of the range. For example, origin 20, length
    // 100 and range 0..600 give 6, so a box from 50 to 70 cuts the data stretch 180..300.
    const double toData = vertical ? rangeY / frame.AxisLengthY() : rangeX / frame.AxisLengthX();
    std::vector<Span> pieces{{lo, vertical ? yhi : xhi}};
    for (const SheetBox& box : keepClear) {
      const double from = vertical ? box.bottom : box.left, to = vertical ? box.top : box.right;
      const double acrossFrom = vertical ? box.left : box.bottom;
      const double acrossTo = vertical ? box.right : box.top;
      // Only boxes that the line passes through cut it.
      if (at < acrossFrom || acrossTo < at) continue;
      pieces = Without(pieces, lo + (from - origin) * toData, lo + (to - origin) * toData);
    }
    for (const Span& p : pieces) {
      if (vertical) {
        plot.RawLine(v, p.from, v, p.to);
      } else {
        plot.RawLine(p.from, v, p.to, v);
      }
    }
  };
  for (double v : xTicks) gridLine(true, v);
  for (double v : yTicks) gridLine(false, v);
}

}  // namespace vrk1
