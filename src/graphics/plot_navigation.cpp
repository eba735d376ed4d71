// Keyboard steps and the rubber band, both acting on the zoom rectangle.
#include <algorithm>
#include <cstdint>

#include "graphics/plot_math.h"
#include "graphics/plot_model.h"

namespace vrk1 {
namespace {

// Keeps repeated panning and zooming out inside the integer range of the rectangle.
int ClampDevice(std::int64_t v) {
  constexpr std::int64_t kLimit = 1000000000;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

void PlotModel::processKey(int key) {
  NavStep step = NavStep::kNone;
  switch (key) {
    case key::kEscape:
    case key::kF5:
      step = NavStep::kReset;
      break;
    case key::kUp:
      step = NavStep::kUp;
      break;
    case key::kPageUp:
      step = NavStep::kPageUp;
      break;
    case key::kDown:
      step = NavStep::kDown;
      break;
    case key::kPageDown:
      step = NavStep::kPageDown;
      break;
    case key::kLeft:
      step = NavStep::kLeft;
      break;
    case key::kRight:
      step = NavStep::kRight;
      break;
    case key::kAdd:
      step = NavStep::kIn;
      break;
    case key::kSubtract:
      step = NavStep::kOut;
      break;
    default:
      break;
  }
  // Any other key repeats the last step.
  if (step != NavStep::kNone) navStep_ = step;
  if (navStep_ == NavStep::kNone) return;
  ClearViewPort();
  if (navStep_ == NavStep::kReset) {
    ResetZoom();
    return;
  }
  std::int64_t x1 = zoom_.x1, x2 = zoom_.x2, y1 = zoom_.y1, y2 = zoom_.y2;
  const double pan = options_.panFactor;
  const bool page = navStep_ == NavStep::kPageUp || navStep_ == NavStep::kPageDown;
  const std::int64_t dy = Nearest((page ? 5 * pan : pan) * static_cast<double>(y2 - y1));
  const std::int64_t dx = Nearest(pan * static_cast<double>(x2 - x1));
  switch (navStep_) {
    case NavStep::kUp:
    case NavStep::kPageUp:
      y1 -= dy, y2 -= dy;
      break;
    case NavStep::kDown:
    case NavStep::kPageDown:
      y1 += dy, y2 += dy;
      break;
    case NavStep::kLeft:
      x1 += dx, x2 += dx;
      break;
    case NavStep::kRight:
      x1 -= dx, x2 -= dx;
      break;
    case NavStep::kIn:
    case NavStep::kOut: {
      const double f = navStep_ == NavStep::kIn ? 1 / options_.zoomFactor : options_.zoomFactor;
      const std::int64_t hx = Nearest(static_cast<double>(x2 - x1) * f) / 2;
      const std::int64_t hy = Nearest(static_cast<double>(y2 - y1) * f) / 2;
      const std::int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
      x1 = cx - hx, x2 = cx + hx, y1 = cy - hy, y2 = cy + hy;
      break;
    }
    default:
      break;
  }
  SetScale(ClampDevice(x1), ClampDevice(y1), ClampDevice(x2), ClampDevice(y2));
}

void PlotModel::RubberBandZoom(int xa, int ya, int xb, int yb, int clientWidth, int clientHeight) {
  if (xa == xb || ya == yb || clientWidth <= 0) return;
  const double span = static_cast<double>(zoom_.x2) - zoom_.x1;
  auto zoomX = [&](int x) {
    double v = static_cast<double>(x) / clientWidth * span + zoom_.x1;
    return Nearest(keepAspect_ ? v * aspectFactor_ : v);
  };
  // y is taken from the client area as it stands; only x is carried into the zoom.
  const int x1 = zoomX(std::min(xa, xb));
  const int x2 = zoomX(std::max(xa, xb));
  const int y1 = clientHeight - std::max(ya, yb);
  const int y2 = clientHeight - std::min(ya, yb);
  SetScale(x1, y1, x2, y2);
  ClearViewPort();
}

void PlotModel::ZoomAbout(double fx, double fy, double factor) {
  if (!(factor > 0)) return;
  // The zoom rectangle's y counts up from the bottom of the drawing area.
  const double px = zoom_.x1 + fx * (zoom_.x2 - zoom_.x1);
  const double py = zoom_.y1 + (1 - fy) * (zoom_.y2 - zoom_.y1);
  const int x1 = Nearest(px - (px - zoom_.x1) / factor);
  const int x2 = Nearest(px + (zoom_.x2 - px) / factor);
  const int y1 = Nearest(py - (py - zoom_.y1) / factor);
  const int y2 = Nearest(py + (zoom_.y2 - py) / factor);
  // Deeper than a pixel of the zoom rectangle there is nothing more to see.
  if (x2 - x1 < 2 || y2 - y1 < 2) return;
  SetScale(x1, y1, x2, y2);
  ClearViewPort();
}

}  // namespace vrk1
