#include "cad/sheet_device.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "cad/cad_numbers.h"
#include "cad/dxf_writer.h"
#include "cad/helvetica_metrics.h"
#include "graphics/cad_pens.h"
#include "util/platform/io_result.h"
#include "util/prompts.h"
#include "util/settings.h"
#include "util/text_conversion.h"
#include "util/visible_text.h"

namespace vrk1 {
namespace {

// The diagram sheet, for primitives that arrive before the sheet is named.
constexpr double kDefaultSheetWidth = 160;
constexpr double kDefaultSheetHeight = 120;
constexpr int kNumberDecimals = 3;

// Dash lengths of the screen's line styles in pixels of a one-pixel pen; they grow with
// the pen's width as the screen's do.
constexpr double kDash = 6, kDot = 1, kGap = 3;

// Control characters are shown as every writer shows them; bytes Helvetica has no glyph
// for (unused positions) the same way.
std::string GlyphBytes(std::string_view cp1252) {
  std::string glyphs = VisibleText(cp1252);
  for (char& c : glyphs) {
    if (!HelveticaHasGlyph(static_cast<unsigned char>(c))) c = kControlSubstitute;
  }
  return glyphs;
}

}  // namespace

std::vector<double> DashPattern(const SheetStroke& stroke) {
  const double unit = stroke.width;
  switch (stroke.style) {
    case LineStyle::kDot:
      return {kDot * unit, kGap * unit};
    case LineStyle::kDashDot:
      return {kDash * unit, kGap * unit, kDot * unit, kGap * unit};
    case LineStyle::kDash:
      return {kDash * unit, kGap * unit};
    case LineStyle::kSolid:
      break;
  }
  return {};
}

SheetDevice::SheetDevice(const Settings& settings, Prompts& prompts, RemarkSink remark)
    : settings_(settings), prompts_(prompts), remark_(std::move(remark)) {}

bool SheetDevice::Open(const std::string& fileName) {
  body_.clear();
  xmin_ = ymin_ = 0;
  xmax_ = kDefaultSheetWidth;
  ymax_ = kDefaultSheetHeight;
  stroke_ = {};
  Pen(0);
  const int code = file_.Create(fileName);
  return prompts_.CheckCreated(code).IsDone();
}

void SheetDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  // A page needs a size; an empty or inverted sheet comes from broken limits.
  if (!(xmax > xmin && ymax > ymin)) {
    file_.Refuse(kIoBadNumericFormat);
    return;
  }
  xmin_ = xmin;
  ymin_ = ymin;
  xmax_ = xmax;
  ymax_ = ymax;
}

Outcome SheetDevice::Close() {
  file_.Write(Document());
  body_.clear();
  return prompts_.CheckLineWritten(file_.Close());
}

Rgb SheetDevice::Background() const {
  if (settings_.layerMonochrome || !settings_.SheetScreenColours()) return kPaperWhite;
  return RgbFromWindowsColour(settings_.backgroundColour);
}

Rgb SheetDevice::PenColour(int cadColour) const {
  if (settings_.layerMonochrome) return kBlack;
  const int window = GetColorTurbo(cadColour);
  if (window == 0) return Background();
  return settings_.SheetScreenColours() ? PaletteColour(window)
                                        : PaperColour(PaletteColour(window));
}

void SheetDevice::Pen(int pen) {
  const ScreenPen screen = ScreenPenOf(pen, settings_);
  penWeight_ = PaperWeightMm(pen);
  stroke_.style = screen.style;
  stroke_.width = PaperStrokeWeightMm(penWeight_, stroke_.style);
  if (screen.cadColour >= 0) stroke_.colour = PenColour(screen.cadColour);
}

void SheetDevice::LineStyle(int style) {
  stroke_.style = LineStyleOf(style);
  stroke_.width = PaperStrokeWeightMm(penWeight_, stroke_.style);
}

void SheetDevice::Text(std::string_view text, double x, double y, const CadTextState& style) {
  constexpr double kDegToRad = std::numbers::pi / 180;
  const std::string glyphs = GlyphBytes(OemToDisplay(settings_.numbers, text));
  const std::size_t first = glyphs.find_first_not_of(' ');
  if (first == std::string::npos) return;
  SheetText sheetText;
  sheetText.cp1252 = glyphs.substr(first, glyphs.find_last_not_of(' ') + 1 - first);
  sheetText.fontSize = style.height * 1000 / kHelveticaCapHeight;
  const double cosA = std::cos(style.angle * kDegToRad), sinA = std::sin(style.angle * kDegToRad);
  const double skew = std::tan(style.slant * kDegToRad);
  sheetText.a = cosA * style.widthFactor;
  sheetText.b = sinA * style.widthFactor;
  sheetText.c = cosA * skew - sinA;
  sheetText.d = sinA * skew + cosA;
  // The layer moved the point back by the nominal width; the page places a centred or
  // right-aligned text by the width Helvetica really gives it, back along its baseline.
  // (Renderers do not agree on SVG's text-anchor under a stretching transform.) Blanks
  // around the text become distance along the baseline: readers may collapse them.
  const int alignH =
      style.alignH == kAlignCentre || style.alignH == kAlignEnd ? style.alignH : kAlignStart;
  const auto width = [&](std::string_view bytes) {
    return HelveticaWidth(bytes) / 1000 * sheetText.fontSize;
  };
  const double along =
      width(std::string_view(glyphs).substr(0, first)) - width(glyphs) * alignH / 2;
  sheetText.x = x + style.alignShift + along * sheetText.a;
  sheetText.y = y + along * sheetText.b;
  DrawText(sheetText);
}

void SheetDevice::Arc(double x, double y, double startDeg, double endDeg, double r) {
  if (ArcIsFullCircle(startDeg, endDeg)) {
    Circle(x, y, r);
    return;
  }
  double sweep = std::fmod(endDeg - startDeg, 360.0);
  if (sweep <= 0) sweep += 360;
  DrawArc(x, y, startDeg, sweep, std::fabs(r));
}

void SheetDevice::InsertBlock(std::string_view name, double, double, double, double, double) {
  if (remark_) remark_("Blockname " + std::string(name) + " not found !");
}

std::string SheetDevice::Number(double v) {
  if (!WritableNumber(v)) {
    file_.Refuse(kIoBadNumericFormat);
    return "0";
  }
  char buffer[32];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, kNumberDecimals)
          .ptr;
  std::string text(buffer, end);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace vrk1
