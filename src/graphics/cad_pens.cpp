#include "graphics/cad_pens.h"

#include <algorithm>
#include <array>

#include "util/settings.h"

namespace vrk1 {
namespace {

// Pens 0..5: fixed CAD colour, screen line style and screen width.
struct FixedPen {
  int cadColour;
  LineStyle style;
  int width;
};
constexpr std::array<FixedPen, 6> kFixedPens = {{
    {1, LineStyle::kSolid, 1},
    {2, LineStyle::kDashDot, 1},
    {2, LineStyle::kDash, 1},
    {2, LineStyle::kSolid, 1},
    {3, LineStyle::kSolid, 2},
    {1, LineStyle::kSolid, 3},
}};

// Configured widths outside this range draw 1 pixel wide.
constexpr int kMinConfiguredWidth = 2;
constexpr int kMaxConfiguredWidth = 50;

}  // namespace

int FoldPen(int n) {
  if (n < 0) return 0;
  if (n >= kPenCount) return kFirstConfiguredPen + n % 16;
  return n;
}

ScreenPen ScreenPenOf(int pen, const Settings& settings) {
  pen = FoldPen(pen);
  if (pen < static_cast<int>(kFixedPens.size())) {
    const FixedPen& fixed = kFixedPens[pen];
    return {fixed.style, fixed.cadColour, fixed.width};
  }
  ScreenPen result;
  if (pen >= kFirstConfiguredPen) {
    const PenStyle& configured = settings.pens[pen];
    result.cadColour = configured.colour;
    if (configured.lineWidth >= kMinConfiguredWidth && configured.lineWidth <= kMaxConfiguredWidth)
      result.width = configured.lineWidth;
  }
  return result;
}

double PaperWeightMm(int pen) {
  switch (FoldPen(pen)) {
    case 1:
    case 2:
      return kReferenceWeightMm;
    case 18:
    case 19:
    case 20:
    case 21:
      return kCurveWeightMm;
    default:
      return kAxisWeightMm;
  }
}

double PaperStrokeWeightMm(double penWeightMm, LineStyle style) {
  return style == LineStyle::kDot ? std::min(penWeightMm, kGridWeightMm) : penWeightMm;
}

}  // namespace vrk1
