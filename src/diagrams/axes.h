#pragma once
// The axes of a diagram: the rounded ranges, the ticks with their labels, the grid and
// the title, as diagram operations.
#include <functional>
#include <string>
#include <vector>

#include "diagrams/diagram_frame.h"
#include "diagrams/diagram_plot.h"
#include "diagrams/load_case_key.h"
#include "diagrams/stress_input.h"
#include "util/math_helpers.h"

namespace vrk1 {

struct NumberSettings;

// Pens of the axes.
inline constexpr int kPenTitle = 4;
inline constexpr int kPenAxes = 17;
inline constexpr int kGridLineStyle = 1;  // dotted on the screen
inline constexpr int kAxisSteps = 6;

// What a diagram asks of its axes: labels and title (OEM) and the data range to show.
struct AxisRequest {
  std::string xLabel;
  std::string yLabel;
  std::string title;
  double xmin = 0, ymin = 0, xmax = 1, ymax = 1;
};

struct AxisRanges {
  AxisRange x;
  AxisRange y;
};

// NiceAxisRange of both ranges with six steps.
AxisRanges ComputeAxisRanges(double xmin, double ymin, double xmax, double ymax);

// The diagram limits dialog: shows the computed range with the request's labels and
// title, stores the entries in limits and answers true on OK, false on Cancel.
using LimitsDialog = std::function<bool(const AxisRequest& request, const AxisRanges& computed,
                                        DiagramLimits& limits)>;

// The ranges a diagram's axes get: the computed ones, or when askLimits holds (a CAD
// device, the "Diagrammgrenzen" option on, not a command-line run) and the dialog is
// confirmed, the nice ranges of the limits entered. A cancelled dialog keeps the computed
// ranges: the drawing goes on.
AxisRanges ChooseAxisRanges(const AxisRequest& request, bool askLimits, const LimitsDialog& dialog,
                            DiagramLimits& limits);

// The tick positions lo, lo + step, ... up to and including hi.
std::vector<double> TickValues(const AxisRange& axis);

// The title, written before the range is known; it uses only the frame's placement. Its
// first visible character stands clear of the y axis' arrow at the origin.
void AddAxisTitle(DiagramPlot& plot, const DiagramFrame& frame, const std::string& title);

// Axis lines with arrows (where the other axis' range holds 0), ticks with their labels,
// the axis labels and the dotted grid; the frame's range must already be `ranges`. Grid
// lines leave the areas of keepClear (a key) free.
void AddAxes(DiagramPlot& plot, const DiagramFrame& frame, const AxisRequest& request,
             const AxisRanges& ranges, const NumberSettings& numbers,
             const std::vector<SheetBox>& keepClear = {});

}  // namespace vrk1
