#pragma once
// Drawing device 7: the sheet as a one-page PDF of the sheet's size in millimetres. The
// page draws in sheet millimetres (one scaling at the start of its content); texts are
// set in the standard font Helvetica with WinAnsiEncoding, so a reader finds, copies and
// searches their words, umlauts included.
//
// The file is built in memory at Close: header, five objects (catalog, page tree, page,
// font, content stream), an information dictionary, the cross-reference table with the
// byte offset of every object and the trailer.
#include <optional>

#include "cad/sheet_device.h"

namespace vrk1 {

class PdfDevice : public SheetDevice {
 public:
  PdfDevice(const Settings& settings, Prompts& prompts, RemarkSink remark)
      : SheetDevice(settings, prompts, std::move(remark)) {}

  bool Open(const std::string& fileName) override;
  void Line(double x1, double y1, double x2, double y2) override;
  void Circle(double x, double y, double r) override;
  void Solid(const std::array<double, 8>& corners) override;

 private:
  std::string Document() override;
  void DrawText(const SheetText& text) override;
  void DrawArc(double x, double y, double startDeg, double sweepDeg, double r) override;

  // "x y " in page millimetres.
  std::string Point(double x, double y);
  // Sets the stroke state of the current pen where it differs from what the page has.
  void ApplyStroke();
  void ApplyFill(Rgb colour);
  std::string ColourOperands(Rgb rgb);
  // Moves to the arc's start and adds Bézier curves of at most 90 degrees each.
  void ArcPath(double x, double y, double startDeg, double sweepDeg, double r);

  std::optional<SheetStroke> pageStroke_;  // the stroke state the content has set
  std::optional<Rgb> pageFill_;            // the fill colour the content has set
};

}  // namespace vrk1
