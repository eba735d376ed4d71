/*
 * Records drawing operations into the display list in world coordinates and keeps the
 * world-to-pixel transforms for the screen and the printer. SetWindow turns viewport fractions
 * into a device rectangle, stores the world window and passes the rectangle to SetScale, which
 * keeps it as the zoom rectangle; DeriveScale then sets the visible world range and the two scales
 * that X, Y, SX and SY use. Header and RestoreLimit reset the window to the whole drawing area,
 * from the limits given or from those SaveLimit kept. The colour, line style, line width and paper
 * weight setters record only on change, and Clear forgets the recorded values so that a new
 * picture records them again. The print transforms reuse the visible range with one scale for both
 * axes, fit it to the page and shift it by the configured print origin.
 */
#include "graphics/plot_model.h"

#include <algorithm>
#include <cmath>

#include "graphics/plot_math.h"
#include "util/math_helpers.h"
#include "util/settings.h"

namespace vrk1 {

void PlotModel::ApplySettings(const Settings& s) {
  options_.zoomFactor = s.zoomFactor;
  options_.panFactor = s.panFactor;
  if (!s.graphicsFont.empty()) options_.fontName = s.graphicsFont;
  // A factor of zero in the settings counts as unset and becomes 1, so text widths never collapse
  // to nothing.
  options_.textWidthFactor = s.graphicsTextWidthFactor == 0 ? 1.0 : s.graphicsTextWidthFactor;
  options_.textHeightFactor = s.textHeightFactor == 0 ? 1.0 : s.textHeightFactor;
  options_.fontStyle = s.graphicsFontStyle;
  options_.colourScreen = s.colourGraphics;
  options_.backgroundColour = RgbFromWindowsColour(s.backgroundColour);
  // Any print mode other than colour falls back to monochrome.
  options_.printColour = s.windowsPrintMode == kColourPrint ? kColourPrint : kMonochromePrint;
  options_.printBorder = s.printFrame;
  options_.printOriginX = s.printOriginX;
  options_.printOriginY = s.printOriginY;
  options_.printScaleX = s.printScaleX;
  options_.printScaleY = s.printScaleY;
}

void PlotModel::SetDeviceSize(int width, int height) {
  // Sizes of zero or below become 1, so the aspect ratios in DeriveScale and Header never divide
  // by zero.
  deviceWidth_ = width > 0 ? width : 1;
  deviceHeight_ = height > 0 ? height : 1;
}

bool PlotModel::ValidLimits(double wx1, double wy1, double wx2, double wy2) {
  return wx2 != wx1 && wy2 != wy1;
}

void PlotModel::SetWindow(bool keepAspect, bool inset, double vx1, double vy1, double vx2,
                          double vy2, double wx1, double wy1, double wx2, double wy2) {
  const int in = inset ? 1 : 0;
  // Viewport fractions grow upward while pixels grow downward, so vy2 gives the top edge. With
  // height 480, vy1 0, vy2 1 and an inset, top = 0 + 1 and bottom = 480 - 1 = 479: the inset pulls
  // each edge one pixel inward.
  const int left = Nearest(vx1 * deviceWidth_) + in;
  const int right = Nearest(vx2 * deviceWidth_) - in;
  const int top = Nearest((1 - vy2) * deviceHeight_) + in;
  const int bottom = Nearest((1 - vy1) * deviceHeight_) - in;
  // The window is recorded even when its world limits have no area, so a replay meets the same
  // window; only the scale is left alone.
  list_.AddWindow(left, top, right, bottom, wx1, wy1, wx2, wy2);
  viewLeft_ = left;
  viewTop_ = top;
  viewRight_ = right;
  viewBottom_ = bottom;
  world_ = {wx1, wy1, wx2, wy2};
  keepAspect_ = keepAspect;
  if (!ValidLimits(wx1, wy1, wx2, wy2)) return;
  SetScale(left, top, right, bottom);
}

void PlotModel::SetScale(int x1, int y1, int x2, int y2) {
  if (x1 == x2 || y1 == y2) return;
  zoom_ = {x1, x2, y1, y2};
  DeriveScale(x1, y1, x2, y2);
}

void PlotModel::DeriveScale(int x1, int y1, int x2, int y2) {
  // A degenerate device rectangle or world window would divide by zero; the scale then
  // stays with the last window that had an area.
  if (viewRight_ == viewLeft_ || viewBottom_ == viewTop_) return;
  if (!ValidLimits(world_.x1, world_.y1, world_.x2, world_.y2)) return;
  const double w = viewRight_ - viewLeft_;
  const double h = viewBottom_ - viewTop_;
  // The zoom rectangle's pixel edges are mapped back through the viewport into world units. When
  // the zoom rectangle equals the viewport, the visible range is the world window itself.
  const double xMin = (x1 - viewLeft_) / w * (world_.x2 - world_.x1) + world_.x1;
  const double xMax = (x2 - viewLeft_) / w * (world_.x2 - world_.x1) + world_.x1;
  const double yMin = (y1 - viewTop_) / h * (world_.y2 - world_.y1) + world_.y1;
  const double yMax = (y2 - viewTop_) / h * (world_.y2 - world_.y1) + world_.y1;
  if (xMax == xMin || yMax == yMin) return;
  curXMin_ = xMin;
  curXMax_ = xMax;
  curYMin_ = yMin;
  curYMax_ = yMax;
  scaleX_ = w / (curXMax_ - curXMin_);
  scaleY_ = h / (curYMax_ - curYMin_);
  // The smaller scale wins, so the whole visible range fits. On a 640 x 480 area the ratio is 1:
  // with scaleX 2 and scaleY 3, v is 3, scaleX is below it, and scaleY becomes 2 / 1 = 2.
  if (keepAspect_) {
    // The ratio scaleX : scaleY becomes 0.75 W/H, which is 1 on a 4:3 drawing area.
    const double ratio = 0.75 * deviceWidth_ / deviceHeight_;
    const double v = scaleY_ * ratio;
    if (scaleX_ >= v) {
      scaleX_ = v;
    } else {
      scaleY_ = scaleX_ / ratio;
    }
  }
}

void PlotModel::Header(double xmin, double ymin, double xmax, double ymax) {
  const double dx = world_.x2 - world_.x1;
  const double dy = world_.y2 - world_.y1;
  if (dx != 0 && dy != 0) {
    // The factor is taken from the window in force before SetWindow replaces it. On a 640 x 480
    // area with world 0..640 x 0..480 it is 1 * 640/640 / (480/480) = 1.
    aspectFactor_ = deviceWidth_ * 0.75 / deviceHeight_ * 640 / dx / (480 / dy);
  }
  SetWindow(true, true, 0, 0, 1, 1, xmin, ymin, xmax, ymax);
  SetLineStyle(0);
  SaveLimit();
}

void PlotModel::SaveLimit() {
  saved_ = world_;
}

void PlotModel::RestoreLimit() {
  SetWindow(true, true, 0, 0, 1, 1, saved_.x1, saved_.y1, saved_.x2, saved_.y2);
}

void PlotModel::ReSetWindow() {
  SetWindow(false, false, 0, 0, 1, 1, 0, 0, 1, 1);
  ResetZoom();
}

void PlotModel::ResetZoom() {
  SetScale(viewLeft_, viewTop_, viewRight_, viewBottom_);
}

void PlotModel::Invalidate() {
  if (view_) view_->Invalidate();
}

void PlotModel::Clear() {
  list_.Clear();
  // The list starts afresh, so the next colour and line style must be recorded even
  // when they equal the last ones of the old picture.
  recordedColour_ = -1;
  // 99 is no style number, so the next SetLineStyle call always records.
  currentLineStyle_ = 99;
  currentLineWidth_ = 1;
  recordedPaperWeight_ = -1;
  Invalidate();
}

void PlotModel::ShowKeptList(const DisplayList& kept) {
  Clear();
  for (const std::string& line : kept.Lines()) list_.Append(line);
  Invalidate();
}

void PlotModel::ClearViewPort() {
  SetWaitCursor();
  Invalidate();
}

void PlotModel::SetWaitCursor() {
  if (view_) view_->SetWaitCursor();
}

void PlotModel::SetOldCursor() {
  if (view_) view_->SetOldCursor();
}

void PlotModel::line(double x1, double y1, double x2, double y2) {
  list_.AddLine(x1, y1, x2, y2);
}

void PlotModel::circle(double x, double y, double r) {
  list_.AddCircle(x, y, r);
}

void PlotModel::Solid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                      double y4) {
  list_.AddSolid({x1, y1, x2, y2, x3, y3, x4, y4});
}

void PlotModel::Arc(double cx, double cy, double startDeg, double endDeg, double r) {
  // By AngleDiffDeg, arcs spanning less than kMinArcDeg are recorded as the straight chord between
  // their end points. For example, 0 to 2 degrees at r 10 gives the line from (cx+10, cy) to about
  // (cx+9.994, cy+0.349).
  constexpr double kMinArcDeg = 4.0;
  const double xs = cx + r * std::cos(startDeg * kDegToRad);
  const double ys = cy + r * std::sin(startDeg * kDegToRad);
  const double xe = cx + r * std::cos(endDeg * kDegToRad);
  const double ye = cy + r * std::sin(endDeg * kDegToRad);
  const double extent = AngleDiffDeg(endDeg, startDeg);
  // A whole turn (0 to 360) has an extent of 0 but is a full circle, not a dot.
  const bool wholeTurn = extent == 0 && std::fabs(endDeg - startDeg) >= 360.0;
  if (extent >= kMinArcDeg || wholeTurn) {
    // The arc is recorded by its bounding square together with its start and end points.
    list_.AddArc(cx - r, cy - r, cx + r, cy + r, xs, ys, xe, ye);
  } else {
    list_.AddLine(xs, ys, xe, ye);
  }
}

void PlotModel::OutTextXY(std::string_view text, double x, double y) {
  list_.AddText(x, y, text);
}

void PlotModel::SetTextStyle(int font, double angle, double height, double width) {
  list_.AddTextStyle(height, width, font, angle);
  // TextWidth measures in the width of this last recorded style.
  recordedTextWidth_ = width;
}

double PlotModel::TextWidth(std::string_view text) const {
  // Without a measure each byte counts as one average width. For "abc" at width 3.5 with factor
  // 0.8: 3 * 3.5 * 1.1 * 0.8 = 9.24.
  const double averages = measure_ ? measure_(text, options_.fontName, options_.fontStyle)
                                   : static_cast<double>(text.size());
  return averages * recordedTextWidth_ * kTextWidthScale * options_.textWidthFactor;
}

void PlotModel::SetColor(int n) {
  // Numbers above kMaxColour are ignored entirely, and GetColor keeps the previous colour.
  if (n > kMaxColour) return;
  if (n != recordedColour_) list_.AddColour(n);
  recordedColour_ = n;
  currentColour_ = n;
}

void PlotModel::SetLineStyle(int n) {
  if (n == currentLineStyle_) return;
  list_.AddLineStyle(n);
  currentLineStyle_ = n;
}

void PlotModel::SetLineWidth(int w) {
  if (w == currentLineWidth_) return;
  list_.AddLineWidth(w);
  currentLineWidth_ = w;
}

void PlotModel::SetPaperWeight(double mm) {
  if (mm == recordedPaperWeight_) return;
  list_.AddPaperWeight(mm);
  recordedPaperWeight_ = mm;
}

void PlotModel::MoveTo(double x, double y) {
  // The position is stored in device pixels at once, so later changes of window or zoom do not
  // move it.
  penPosition_ = {X(x), Y(y)};
}

int PlotModel::X(double x) const {
  // With curXMin 0, scaleX 2 and viewLeft 1, x = 10 gives pixel 21. Y below counts from
  // viewBottom_ because world y grows upward.
  return Nearest((x - curXMin_) * scaleX_) + viewLeft_;
}
int PlotModel::Y(double y) const {
  return viewBottom_ - Nearest((y - curYMin_) * scaleY_);
}
int PlotModel::SX(double s) const {
  return Nearest(s * scaleX_);
}
int PlotModel::SY(double s) const {
  return Nearest(s * scaleY_);
}

// Without the printer's resolution the page is taken as 210 mm wide.
constexpr double kPageWidthMm = 210.0;

// One factor for both axes, the one that fits the drawing area onto the page: a circle
// stays a circle whatever the page's shape; the x and y scales of the settings apply on
// top.
double PlotModel::PageFactor(PageSize page) const {
  // A 640 x 480 area on a 4800 x 6400 page gives min(7.5, 13.33) = 7.5.
  return std::min(static_cast<double>(page.width) / deviceWidth_,
                  static_cast<double>(page.height) / deviceHeight_);
}

double PlotModel::DotsPerMm(PageSize page) {
  // A 4960-pixel-wide page without a resolution gives 4960 / 210, about 23.6 dots per millimetre.
  return page.dotsPerMm > 0 ? page.dotsPerMm : page.width / kPageWidthMm;
}

double PlotModel::PaperScale() const {
  // The world is the sheet in millimetres: paper shows it true to shape, whatever the
  // drawing area's proportions or the zoom rectangle do to the screen's two scales.
  return std::min(scaleX_, scaleY_);
}

int PlotModel::Xp(double x, PageSize page) const {
  // The print origin in millimetres becomes printer pixels. The point then takes PaperScale
  // instead of scaleX, is shifted by viewLeft_, is fitted to the page and is multiplied by the
  // configured print scale.
  return Nearest(DotsPerMm(page) * options_.printOriginX) +
         Nearest(PageFactor(page) * ((x - curXMin_) * PaperScale() + viewLeft_) *
                 options_.printScaleX);
}

int PlotModel::Yp(double y, PageSize page) const {
  return Nearest(DotsPerMm(page) * options_.printOriginY) +
         Nearest(PageFactor(page) * (viewBottom_ - (y - curYMin_) * PaperScale()) *
                 options_.printScaleY);
}

int PlotModel::SXp(double s, PageSize page) const {
  return Nearest(PageFactor(page) * s * PaperScale() * options_.printScaleX);
}

int PlotModel::SYp(double s, PageSize page) const {
  return Nearest(PageFactor(page) * s * PaperScale() * options_.printScaleY);
}

}  // namespace vrk1
