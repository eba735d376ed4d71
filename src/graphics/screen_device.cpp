#include "graphics/screen_device.h"

#include <cmath>

#include "graphics/cad_pens.h"
#include "graphics/plot_math.h"
#include "graphics/plot_model.h"
#include "util/code_pages.h"
#include "util/platform/directory.h"
#include "util/prompt_backend.h"
#include "util/prompt_state.h"
#include "util/settings.h"
#include "util/text_conversion.h"

namespace vrk1 {

ScreenDevice::ScreenDevice(PlotModel& plot, const Settings& settings, const PromptState& flags,
                           PromptBackend& prompts)
    : PlotShapes(plot), settings_(settings), flags_(flags), prompts_(prompts) {}

bool ScreenDevice::Open(const std::string&) {
  blockErrorShown_ = false;
  blocksDrawn_ = Outcome::Done();
  plot_.Clear();
  plot_.SetWaitCursor();
  return true;
}

void ScreenDevice::Sheet(double xmin, double ymin, double xmax, double ymax) {
  plot_.Header(xmin, ymin, xmax, ymax);
}

void ScreenDevice::BeginPage() {
  plot_.ClearViewPort();
  plot_.SetLineStyle(0);
}

Outcome ScreenDevice::Close() {
  plot_.ClearViewPort();
  plot_.SetOldCursor();
  DeleteBlockFiles(settings_.tempFolder.empty() ? "." : settings_.tempFolder);
  // A sheet without an area in world units leaves nothing to see.
  if (!plot_.WorldValid()) return Outcome::Failed();
  return blocksDrawn_;
}

void DeleteBlockFiles(const std::string& folder) {
  // Left-over block files only cost room; the next drawing writes its own.
  (void)platform::DeleteMatching(folder, "$*.dx$");
}

void ScreenDevice::Pen(int pen) {
  const ScreenPen screen = ScreenPenOf(pen, settings_);
  plot_.SetLineStyle(static_cast<int>(screen.style));
  if (screen.cadColour >= 0) plot_.SetColorAcad(screen.cadColour);
  plot_.SetLineWidth(screen.width);
  // The screen draws by pixels; a printout of the picture draws by the pen's weight.
  plot_.SetPaperWeight(PaperWeightMm(pen));
}

void ScreenDevice::LineStyle(int style) {
  plot_.SetLineStyle(style);
}

void ScreenDevice::TextStyle(int font, double angle, double height, double width) {
  plot_.SetTextStyle(font, angle, height, width);
}

void ScreenDevice::Text(std::string_view text, double x, double y, const CadTextState& style) {
  const std::string shown = OemToDisplay(settings_.numbers, text);
  if (style.alignH == kAlignCentre || style.alignH == kAlignEnd) {
    // The nominal shift counts the CAD width factor, which the window's font does not
    // set; centre (or right-align) by the width the paint really gives the text, along
    // its direction.
    const double back = plot_.TextWidth(shown) * style.alignH / 2;
    const double angle = style.angle * kDegToRad;
    x += style.alignShift - back * std::cos(angle);
    y -= back * std::sin(angle);
  }
  plot_.OutTextXY(shown, x, y);
}

void ScreenDevice::Solid(const std::array<double, 8>& c) {
  // DXF corner order crosses the third and fourth corner; the window wants a polygon.
  plot_.Solid(c[0], c[1], c[2], c[3], c[6], c[7], c[4], c[5]);
}

void ScreenDevice::InsertBlock(std::string_view name, double x, double y, double angle,
                               double xScale, double yScale) {
  if (blockDrawer_) {
    Outcome drawn = blockDrawer_(name, xScale, yScale, angle, x, y);
    if (blocksDrawn_) blocksDrawn_ = std::move(drawn);
    return;
  }
  // The picture is still worth showing without the block; say once what is missing.
  if (blockErrorShown_ || !flags_.MessagesEnabled) return;
  blockErrorShown_ = true;
  prompts_.ShowMessage("Fehler : ", Utf8ToCp1252("Der Block " + std::string(name) +
                                                 " kann in dieser Version nicht auf dem "
                                                 "Bildschirm gezeichnet werden."));
}

}  // namespace vrk1
