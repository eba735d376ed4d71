#pragma once
// What the replay of a display list draws on: a window canvas, a printer page, or a
// recorder in tests. Coordinates are device pixels, y downward.
#include <array>
#include <string_view>

#include "graphics/plot_colours.h"

namespace vrk1 {

struct DevicePoint {
  int x = 0, y = 0;
  bool operator==(const DevicePoint&) const = default;
};

struct DeviceBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const DeviceBox&) const = default;
};

// One text with everything needed to draw it; the font is released after it.
struct TextRun {
  std::string_view text;  // Windows-1252
  std::string_view face;  // font family
  DevicePoint topLeft;    // top-left corner of the text, before the rotation about it
  int height = 0;         // character cell height, pixels
  int width = 0;          // average character width, pixels
  int escapement = 0;     // tenths of a degree, counter-clockwise
  bool bold = false, italic = false, underline = false, strikeOut = false;
  Rgb colour = kBlack;
};

class ReplayTarget {
 public:
  virtual ~ReplayTarget() = default;

  // Pen and fill colour of the following shapes.
  virtual void SetColour(Rgb colour) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;
  virtual void SetLineWidth(int width) = 0;

  virtual void Line(DevicePoint from, DevicePoint to) = 0;
  // Outline of the ellipse inscribed in the box.
  virtual void Ellipse(const DeviceBox& box) = 0;
  // Counter-clockwise arc of the ellipse in the box, from the ray through start to the
  // ray through end; equal rays give the whole ellipse.
  virtual void Arc(const DeviceBox& box, DevicePoint start, DevicePoint end) = 0;
  // Filled polygon in the current colour.
  virtual void Polygon(const std::array<DevicePoint, 4>& corners) = 0;
  virtual void Text(const TextRun& run) = 0;
  // An outline rectangle in its own colour (the frame of a printout).
  virtual void Frame(const DeviceBox& box, Rgb colour) = 0;
};

}  // namespace vrk1
