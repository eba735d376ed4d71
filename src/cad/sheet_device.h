#pragma once
// The common part of the drawing devices that write the sheet as a page of a document
// format (SVG, PDF): the sheet at scale 1 in millimetres, every pen in the line style the
// screen gives it and the weight it has on paper (curves over axes over the grid), and
// texts as text in Helvetica, which both formats name without embedding a font. Colours
// follow the configured scheme: a white page with the paper colours of the pens (the
// default, for reports), or the screen's background and colours; "Layer Monochrom"
// draws black on white.
//
// What is drawn is gathered in memory and the file is written at Close as a whole: it
// goes to a temporary file beside the target and is renamed into place only when every
// byte arrived, so a failed write leaves the earlier file as it was. A number that is not
// finite (or past any sheet) marks the file as failed instead of writing it.
//
// Borrows the settings and the prompts, which must outlive it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/cad_output_file.h"
#include "graphics/cad_device.h"
#include "graphics/cad_pens.h"
#include "graphics/plot_colours.h"

namespace vrk1 {

class Prompts;
struct Settings;

// How lines of the current pen are drawn.
struct SheetStroke {
  Rgb colour = kBlack;
  LineStyle style = LineStyle::kSolid;
  double width = kAxisWeightMm;  // mm
};

// Dash lengths in mm (on, off, ...) of a stroke; empty for a solid line.
std::vector<double> DashPattern(const SheetStroke& stroke);

// A text ready for a page: Helvetica at fontSize mm from the start of its baseline.
struct SheetText {
  std::string cp1252;   // every byte one Helvetica glyph
  double fontSize = 0;  // mm; the cap height is the CAD text height
  double x = 0, y = 0;  // where the baseline starts on the sheet, mm
  // Text space (x right, y up, font size apart) to sheet direction: rotation, width
  // factor and slant; (u, v) -> (a u + c v, b u + d v).
  double a = 1, b = 0, c = 0, d = 1;
};

class SheetDevice : public CadDevice {
 public:
  using RemarkSink = std::function<void(std::string_view)>;

  bool Open(const std::string& fileName) override;
  void Sheet(double xmin, double ymin, double xmax, double ymax) override;
  void LayerTables(int) override {}
  void BeginPage() override {}
  void EndPage() override {}
  Outcome Close() override;
  void Pen(int pen) override;
  void LineStyle(int style) override;
  void TextStyle(int, double, double, double) override {}
  // A full turn is drawn as a circle, any other arc by DrawArc.
  void Arc(double x, double y, double startDeg, double endDeg, double r) final;
  void Text(std::string_view text, double x, double y, const CadTextState& style) override;
  // The sheet formats hold no blocks: the insertion is named in the remarks.
  void InsertBlock(std::string_view name, double x, double y, double angle, double xScale,
                   double yScale) override;

 protected:
  SheetDevice(const Settings& settings, Prompts& prompts, RemarkSink remark);

  // The file's bytes from what was drawn since Open.
  virtual std::string Document() = 0;
  virtual void DrawText(const SheetText& text) = 0;
  // An arc counter-clockwise from startDeg over sweepDeg (0 < sweepDeg < 360), r > 0.
  virtual void DrawArc(double x, double y, double startDeg, double sweepDeg, double r) = 0;

  // A number as the file holds it: at most three decimals, no exponent. A number no
  // sheet holds marks the file as failed and is written as 0.
  std::string Number(double v);
  const SheetStroke& Stroke() const { return stroke_; }
  Rgb Background() const;

  double xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;  // the sheet, mm
  std::string body_;                                  // what the device drew, in its format

 private:
  Rgb PenColour(int cadColour) const;

  const Settings& settings_;
  Prompts& prompts_;
  RemarkSink remark_;
  CadOutputFile file_;
  SheetStroke stroke_;
  double penWeight_ = kAxisWeightMm;  // paper weight of the current pen, mm
};

}  // namespace vrk1
