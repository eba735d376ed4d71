#pragma once
// Pens 0..31: the layers every drawing device shares, each with a colour (CAD
// numbering), a screen line style and a screen width.
#include "graphics/plot_colours.h"

namespace vrk1 {

struct Settings;

constexpr int kPenCount = 32;
constexpr int kFirstConfiguredPen = 16;

// A pen number above 31 folds to 16 + (n mod 16); a negative one is pen 0.
int FoldPen(int n);

// How the screen draws a pen.
struct ScreenPen {
  LineStyle style = LineStyle::kSolid;
  int cadColour = -1;  // CAD colour number; -1 keeps the previous colour
  int width = 1;
};

// The screen form of a folded pen, with pens 16..31 from the configured pen table.
ScreenPen ScreenPenOf(int pen, const Settings& settings);

}  // namespace vrk1
