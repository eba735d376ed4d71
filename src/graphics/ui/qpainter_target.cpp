/*
 * Draws replay records onto a borrowed QPainter, turning device points, boxes, colours and line
 * styles into Qt types. SetColour, SetLineStyle and SetLineWidth only store values and mark the
 * pen dirty. Each shape call runs ApplyPen first, which builds one QPen and fill brush from the
 * stored values and clears the flag, so a run of shapes in one style sets the pen once. Text and
 * Frame wrap their own pen, font and transform in save and restore, so the shape pen survives
 * them. Font sizing measures each face once at a reference pixel size and caches the proportions
 * by face name.
 */
#include "graphics/ui/qpainter_target.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <numbers>

#include "util/code_pages.h"

namespace vrk1 {
namespace {

QColor ToQColor(Rgb rgb) {
  // Rgb carries no alpha, and QRgb keeps alpha in its high byte, so setting that byte makes every
  // colour fully opaque.
  return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

QPoint ToQPoint(DevicePoint p) {
  return {p.x, p.y};
}

Qt::PenStyle ToPenStyle(LineStyle style) {
  // Any value not named below, kSolid included, falls through to a solid pen.
  switch (style) {
    case LineStyle::kDot:
      return Qt::DotLine;
    case LineStyle::kDashDot:
      return Qt::DashDotLine;
    case LineStyle::kDash:
      return Qt::DashLine;
    case LineStyle::kSolid:
      break;
  }
  return Qt::SolidLine;
}

QRectF ToRect(const DeviceBox& box) {
  // Width and height are the plain differences, so left 10 and right 20 give a rect 10 wide at x
  // 10.
  return QRectF(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Angle of the ray from the box centre through p, in the ellipse's own parameter, as Qt
// measures arc angles (degrees, counter-clockwise on the screen).
double ParameterAngle(const DeviceBox& box, DevicePoint p) {
  const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
  const double cx = box.left + rx, cy = box.top + ry;
  // A box with no width or height has no ellipse parameter; returning 0 avoids dividing by a zero
  // radius.
  if (rx == 0 || ry == 0) return 0;
  // Dividing by the radii maps the ellipse to a unit circle before atan2, and y is negated because
  // screen y grows downward. Example: box 0..200 by 0..100 with p at (100, 0) has centre (100,
  // 50), so atan2(1, 0) gives 90 degrees, the top.
  return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx) * 180 / std::numbers::pi;
}

// Faces are measured at this pixel size, and their metrics are divided by it to get proportions
// per pixel.
constexpr int kReferencePixelSize = 100;
// Qt takes arc angles in sixteenths of a degree.
constexpr int kSixteenthsPerDegree = 16;

}  // namespace

QPainterTarget::QPainterTarget(QPainter& painter) : painter_(painter) {
  // Transparent mode keeps dashed and dotted pens and text from filling their gaps with the
  // background brush.
  painter_.setBackgroundMode(Qt::TransparentMode);
}

void QPainterTarget::SetColour(Rgb colour) {
  colour_ = ToQColor(colour);
  penDirty_ = true;
}

void QPainterTarget::SetLineStyle(LineStyle style) {
  style_ = ToPenStyle(style);
  penDirty_ = true;
}

void QPainterTarget::SetLineWidth(int width) {
  width_ = width;
  penDirty_ = true;
}

void QPainterTarget::ApplyPen() {
  if (!penDirty_) return;
  // Widths 0 and 1 are one device pixel, as on a GDI canvas.
  QPen pen(colour_, width_ <= 1 ? 0 : width_, style_);
  // Widths up to 1 use a cosmetic pen, which stays one device pixel under any painter transform;
  // wider pens use their width in user units.
  pen.setCosmetic(width_ <= 1);
  painter_.setPen(pen);
  // The brush follows the colour so that Polygon fills in the line colour.
  painter_.setBrush(colour_);
  penDirty_ = false;
}

void QPainterTarget::Line(DevicePoint from, DevicePoint to) {
  ApplyPen();
  painter_.drawLine(ToQPoint(from), ToQPoint(to));
}

void QPainterTarget::Ellipse(const DeviceBox& box) {
  ApplyPen();
  // Ellipses are outlines only, so the brush is cleared for this call and then set back to the
  // colour so that later polygons still fill.
  painter_.setBrush(Qt::NoBrush);
  painter_.drawEllipse(ToRect(box));
  painter_.setBrush(colour_);
}

void QPainterTarget::Arc(const DeviceBox& box, DevicePoint start, DevicePoint end) {
  ApplyPen();
  const double a1 = ParameterAngle(box, start);
  // The span runs counter-clockwise from start to end, and a negative difference is wrapped by
  // 360: start 300 and end 30 give 90.
  double span = ParameterAngle(box, end) - a1;
  while (span <= 0) span += 360;  // equal rays: the whole ellipse
  // Both angles are rounded to whole sixteenths, so 90.5 degrees becomes 1448.
  painter_.drawArc(ToRect(box), static_cast<int>(std::lround(a1 * kSixteenthsPerDegree)),
                   static_cast<int>(std::lround(span * kSixteenthsPerDegree)));
}

void QPainterTarget::Polygon(const std::array<DevicePoint, 4>& c) {
  ApplyPen();
  const QPoint points[4] = {ToQPoint(c[0]), ToQPoint(c[1]), ToQPoint(c[2]), ToQPoint(c[3])};
  painter_.drawPolygon(points, 4);
}

const QPainterTarget::FaceMetrics& QPainterTarget::MetricsOf(const QString& face) {
  // Each face is measured only once; later calls return the cached proportions.
  auto it = faces_.find(face);
  if (it != faces_.end()) return *it;
  QFont font(face);
  font.setPixelSize(kReferencePixelSize);
  QFontMetricsF metrics(font);
  FaceMetrics m;
  // A face whose height or average width is not positive keeps the FaceMetrics default for that
  // measure. Example: a height of 115 at 100 pixels gives cellPerPixel 1.15.
  if (metrics.height() > 0) m.cellPerPixel = metrics.height() / kReferencePixelSize;
  if (metrics.averageCharWidth() > 0)
    m.averageWidthPerPixel = metrics.averageCharWidth() / kReferencePixelSize;
  return *faces_.insert(face, m);
}

QFont QPainterTarget::FontFor(const TextRun& run, const QString& face) {
  // The run gives the character cell height and the average character width, as a GDI
  // font does; Qt sizes fonts by their em and stretches them in percent.
  const FaceMetrics& m = MetricsOf(face);
  // The em size is the cell height divided by cellPerPixel, with 1 as the least value: height 23
  // at 1.15 gives pixel size 20.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(run.height / m.cellPerPixel)));
  QFont font(face);
  font.setPixelSize(pixelSize);
  // With a width of 0 or less the font keeps its natural width. Otherwise the stretch is the width
  // as a percent of the natural average width, clamped to 1..4000: width 12 against 0.5 * 20 = 10
  // gives 120.
  if (run.width > 0) {
    const double natural = m.averageWidthPerPixel * pixelSize;
    font.setStretch(std::clamp(static_cast<int>(std::lround(100 * run.width / natural)), 1, 4000));
  }
  font.setWeight(run.bold ? QFont::Bold : QFont::Normal);
  font.setItalic(run.italic);
  font.setUnderline(run.underline);
  font.setStrikeOut(run.strikeOut);
  return font;
}

void QPainterTarget::Text(const TextRun& run) {
  // A run of height 0 is skipped before any font is built.
  if (run.height == 0) return;
  const QString face = QString::fromUtf8(run.face.data(), static_cast<qsizetype>(run.face.size()));
  const QFont font = FontFor(run, face);
  // The run's text goes through Cp1252ToUtf8 before it becomes a QString.
  const std::string utf8 = Cp1252ToUtf8(run.text);
  // Save and restore keep the font, pen and transform to this run, so the pen that ApplyPen set
  // survives and penDirty_ can stay as it is.
  painter_.save();
  painter_.setFont(font);
  painter_.setPen(ToQColor(run.colour));
  painter_.translate(run.topLeft.x, run.topLeft.y);
  // Escapement is in tenths of a degree counter-clockwise, while a positive Qt rotation turns
  // clockwise on screen, so 900 gives rotate(-90) and the text reads upward.
  if (run.escapement != 0) painter_.rotate(-run.escapement / 10.0);
  // The run's corner is the top of the character cell; Qt draws on the baseline.
  painter_.drawText(QPointF(0, QFontMetricsF(font).ascent()),
                    QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  painter_.restore();
}

double QPainterTarget::AverageWidths(std::string_view text, std::string_view face, int fontStyle) {
  constexpr int kBold = 1, kItalic = 2, kAllStyles = 15;
  // Styles outside 1..15 count as 0, plain.
  const int style = fontStyle >= 1 && fontStyle <= kAllStyles ? fontStyle : 0;
  QFont font(QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())));
  font.setPixelSize(kReferencePixelSize);
  // The average is taken before bold or italic is set, so it is the normal-weight width, while the
  // advance is measured in the styled font.
  const double average = QFontMetricsF(font).averageCharWidth();
  font.setWeight(style & kBold ? QFont::Bold : QFont::Normal);
  font.setItalic(style & kItalic);
  const std::string utf8 = Cp1252ToUtf8(text);
  const double advance = QFontMetricsF(font).horizontalAdvance(
      QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  // A text 250 pixels wide at an average of 50 gives 5; with no average width, the byte count is
  // used instead.
  return average > 0 ? advance / average : static_cast<double>(text.size());
}

void QPainterTarget::Frame(const DeviceBox& box, Rgb colour) {
  painter_.save();
  QPen pen(ToQColor(colour));
  // A cosmetic pen keeps the frame one pixel wide, and restore puts back the shape pen and brush.
  pen.setCosmetic(true);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  painter_.drawRect(ToRect(box));
  painter_.restore();
}

}  // namespace vrk1
