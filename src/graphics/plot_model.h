#pragma once
// The plot window without its widget: world window and zoom, the recorded display list,
// the drawing operations that record into it, keyboard and rubber-band navigation and
// the replay onto the screen and a printer page.
//
// Owns the display list and a parsed copy of it, rebuilt when the list changed. Borrows
// an optional view, which must outlive it. Invariant: scaleX/scaleY and the visible region
// always belong to the last valid window; an invalid one leaves them alone, and
// WorldValid() tells the drawing that set it that the picture is lost.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/display_list.h"
#include "graphics/plot_colours.h"
#include "graphics/replay_target.h"
#include "util/print_mode.h"

namespace vrk1 {

struct Settings;

// What the model needs from the window that shows it.
class PlotView {
 public:
  virtual ~PlotView() = default;
  virtual void Invalidate() = 0;  // repaint when the event loop comes round
  virtual void SetWaitCursor() = 0;
  virtual void SetOldCursor() = 0;
};

// Configured values the window reads (filled from Settings by ApplySettings).
struct PlotOptions {
  double zoomFactor = 1.2;
  double panFactor = 0.1;
  std::string fontName = "Arial";
  double textWidthFactor = 0.8;
  double textHeightFactor = 1.0;
  int fontStyle = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out; used when 1..15
  bool colourScreen = true;
  Rgb backgroundColour = 0xFFFFFF;
  int printColour = kMonochromePrint;
  bool printBorder = false;
  int printOriginX = 0, printOriginY = 0;  // mm
  double printScaleX = 1.0, printScaleY = 1.0;
};

struct WorldRect {
  double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
};

// Zoom rectangle in device units.
struct ZoomRect {
  int x1 = 0, x2 = 640, y1 = 0, y2 = 480;
  bool operator==(const ZoomRect&) const = default;
};

// Key codes processKey understands (Windows virtual keys).
namespace key {
constexpr int kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kEscape = 27, kF5 = 116, kAdd = 107, kSubtract = 109;
}  // namespace key

// Size of the printer page in device pixels while a printout replays.
struct PageSize {
  int width = 0, height = 0;
  double dotsPerMm = 0;  // printer resolution; 0 takes the page as 210 mm wide
};

class PlotModel {
 public:
  PlotModel() = default;
  PlotModel(const PlotModel&) = delete;
  PlotModel& operator=(const PlotModel&) = delete;

  void SetView(PlotView* view) { view_ = view; }
  void ApplySettings(const Settings& settings);
  PlotOptions& Options() { return options_; }
  const PlotOptions& Options() const { return options_; }

  // Drawing area W x H in pixels.
  void SetDeviceSize(int width, int height);
  int DeviceWidth() const { return deviceWidth_; }
  int DeviceHeight() const { return deviceHeight_; }

  // Window, scale and zoom.
  void SetWindow(bool keepAspect, bool inset, double vx1, double vy1, double vx2, double vy2,
                 double wx1, double wy1, double wx2, double wy2);
  void SetScale(int x1, int y1, int x2, int y2);
  void Header(double xmin, double ymin, double xmax, double ymax);
  void SaveLimit();
  void RestoreLimit();
  void ReSetWindow();
  void ResetZoom();
  // False once a window or a replayed window record had no area in world units.
  bool WorldValid() const { return ValidLimits(world_.x1, world_.y1, world_.x2, world_.y2); }

  // Empties the list and shows the empty window.
  void Clear();
  // Shows a picture kept before (a copy of List()) in place of the list; recording goes on
  // after it as after Clear.
  void ShowKeptList(const DisplayList& kept);
  // Shows the list again (replayed by the next paint).
  void ClearViewPort();
  void SetWaitCursor();
  void SetOldCursor();

  // Recording operations; world coordinates.
  void line(double x1, double y1, double x2, double y2);
  void circle(double x, double y, double r);
  void Solid(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
             double y4);
  void Arc(double cx, double cy, double startDeg, double endDeg, double r);
  void OutTextXY(std::string_view text, double x, double y);  // text in Windows-1252
  void SetTextStyle(int font, double angle, double height, double width);

  // How wide the window's font sets a display text (Windows-1252), in average character
  // widths of that font: the unit in which record 9 gives the width. The window supplies
  // it; it knows the fonts.
  using TextMeasure =
      std::function<double(std::string_view text, std::string_view face, int fontStyle)>;
  void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
  // The width in world units a paint gives a text in the last text style recorded;
  // without a measure one average width per character.
  double TextWidth(std::string_view text) const;
  void SetColor(int n);
  int GetColor() const { return currentColour_; }
  void SetColorAcad(int n) { SetColor(GetColorTurbo(n)); }
  void SetLineStyle(int n);
  void SetLineWidth(int w);
  // The weight on paper of the following lines, mm; recorded when it changes.
  void SetPaperWeight(double mm);

  // Moves the window's pen at once through the current transform; not recorded, so no
  // paint repeats it.
  void MoveTo(double x, double y);
  DevicePoint PenPosition() const { return penPosition_; }

  // A record line as it stands, for pictures read from elsewhere and tests.
  void AppendRecord(std::string line) { list_.Append(std::move(line)); }

  // Navigation. processKey repeats the last step for keys it does not list.
  void processKey(int key);
  // Left button released after dragging from (xa, ya) to (xb, yb), client pixels.
  void RubberBandZoom(int xa, int ya, int xb, int yb, int clientWidth, int clientHeight);
  // The mouse wheel: zooms by factor (above 1 in, below 1 out) about the point at the
  // fractions fx of the width from the left and fy of the height from the top, which
  // stays where it is.
  void ZoomAbout(double fx, double fy, double factor);

  // Replays the list. screen and printer may each be null; the printer is drawn with
  // the print transform onto a page of the given size while `printing` is on.
  void Paint(ReplayTarget* screen, ReplayTarget* printer, PageSize page = {});
  void SetPrinting(bool printing) { printing_ = printing; }
  bool Printing() const { return printing_; }

  // State for callers and tests.
  const DisplayList& List() const { return list_; }
  const ZoomRect& Zoom() const { return zoom_; }
  const WorldRect& World() const { return world_; }
  WorldRect Visible() const { return {curXMin_, curYMin_, curXMax_, curYMax_}; }
  double ScaleX() const { return scaleX_; }
  double ScaleY() const { return scaleY_; }
  int ViewLeft() const { return viewLeft_; }
  int ViewTop() const { return viewTop_; }
  int ViewRight() const { return viewRight_; }
  int ViewBottom() const { return viewBottom_; }
  bool KeepAspect() const { return keepAspect_; }
  double AspectFactor() const { return aspectFactor_; }

  // World to screen pixels.
  int X(double x) const;
  int Y(double y) const;
  int SX(double s) const;
  int SY(double s) const;
  // World to printer pixels on a page of the given size.
  int Xp(double x, PageSize page) const;
  int Yp(double y, PageSize page) const;
  int SXp(double s, PageSize page) const;
  int SYp(double s, PageSize page) const;
  // Printer pixels per screen pixel before the print scales.
  double PageFactor(PageSize page) const;
  // Printer pixels per millimetre of paper.
  static double DotsPerMm(PageSize page);
  // World units to drawing-area pixels on paper: one scale for both axes.
  double PaperScale() const;

 private:
  enum class NavStep { kNone, kReset, kUp, kPageUp, kDown, kPageDown, kLeft, kRight, kIn, kOut };
  class Replay;

  void Invalidate();
  void DeriveScale(int x1, int y1, int x2, int y2);
  static bool ValidLimits(double wx1, double wy1, double wx2, double wy2);
  const std::vector<Record>& Parsed();

  PlotView* view_ = nullptr;
  PlotOptions options_;
  TextMeasure measure_;
  double recordedTextWidth_ = 3.5;  // width of the last text style recorded

  int deviceWidth_ = 640, deviceHeight_ = 480;  // W, H
  int viewLeft_ = 0, viewTop_ = 0, viewRight_ = 1, viewBottom_ = 1;
  WorldRect world_;
  ZoomRect zoom_;
  double curXMin_ = 0, curYMin_ = 0, curXMax_ = 1, curYMax_ = 1;
  double scaleX_ = 1, scaleY_ = 1;
  bool keepAspect_ = true;
  double aspectFactor_ = 1;
  WorldRect saved_{0, 0, 0, 0};  // limits kept by SaveLimit

  DisplayList list_;
  std::vector<Record> parsed_;       // parsed copy of list_
  std::uint64_t parsedVersion_ = 0;  // list_ version parsed_ belongs to
  bool parsedValid_ = false;

  int currentColour_ = 0;      // GetColor
  int recordedColour_ = -1;    // last colour in the list; -1 none since Clear
  int currentLineStyle_ = 99;  // 99: none recorded since the last paint or Clear
  int currentLineWidth_ = 1;
  double recordedPaperWeight_ = -1;  // last paper weight in the list; -1 none since Clear
  DevicePoint penPosition_;          // where MoveTo left the window's pen, device pixels
  bool printing_ = false;
  NavStep navStep_ = NavStep::kNone;
};

}  // namespace vrk1
