#include "diagrams/load_case_key.h"

#include <algorithm>

#include "diagrams/fatigue_model.h"

namespace vrk1 {
namespace {

// Sizes in sheet units before the diagram's text scale; the text matches the tick labels.
constexpr double kTextHeight = 2.3;
constexpr double kTextWidth = 1.9;
constexpr double kInset = 3;         // from the y axis and from the top of the range
constexpr double kSampleLength = 6;  // the line drawn in the pen's colour
constexpr double kSampleGap = 1.5;   // between the line and the name
constexpr double kRowStep = 1.6;     // line step in text heights

}  // namespace

void AddCurveKey(DiagramPlot& plot, const DiagramFrame& frame, const std::vector<KeyRow>& rows,
                 KeyCorner corner) {
  const double f = frame.TextScale();
  const double step = kRowStep * kTextHeight * f;
  double left = frame.AxisOriginX() + kInset * f;
  double baseline = frame.AxisOriginY() + frame.AxisLengthY() - kInset * f - kTextHeight * f;
  if (corner == KeyCorner::BottomRight) {
    size_t longest = 0;
    for (const KeyRow& row : rows) longest = std::max(longest, row.name.size());
    const double width = kSampleLength + kSampleGap + static_cast<double>(longest) * kTextWidth;
    left = frame.AxisOriginX() + frame.AxisLengthX() - (kInset + width) * f;
    baseline = frame.AxisOriginY() + kInset * f +
               static_cast<double>(std::max<size_t>(rows.size(), 1) - 1) * step;
  }
  plot.LineStyle(0);
  plot.TextStyle(2, 0, kTextHeight, kTextWidth);
  for (const KeyRow& row : rows) {
    plot.Pen(row.pen);
    const double middle = baseline + kTextHeight * f / 2;
    plot.SheetLine(left, middle, left + kSampleLength * f, middle);
    plot.SheetText(row.name, left + (kSampleLength + kSampleGap) * f, baseline);
    baseline -= step;
  }
}

void AddLoadCaseKey(DiagramPlot& plot, const DiagramFrame& frame,
                    const std::array<bool, 3>& drawn) {
  std::vector<KeyRow> rows;
  for (int loadCase = kLoadTension; loadCase <= kLoadTorsion; ++loadCase) {
    if (drawn[loadCase - 1]) rows.push_back({LoadCasePen(loadCase), kLoadCaseNames[loadCase - 1]});
  }
  AddCurveKey(plot, frame, rows);
}

}  // namespace vrk1
