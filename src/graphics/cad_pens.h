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

// Millimetres of one screen pixel of line width, where a page draws a screen width.
inline constexpr double kMmPerScreenPixel = 0.25;

// Line weights on paper and in documents (printouts, SVG, PDF), in mm: the curves read
// first, the axes second, the dotted grid last.
inline constexpr double kCurveWeightMm = 0.5;
inline constexpr double kAxisWeightMm = 0.35;
inline constexpr double kGridWeightMm = 0.18;
inline constexpr double kReferenceWeightMm = 0.25;

// The weight of a folded pen: the diagrams' curve pens (18 torsion, 19 tension and
// texts, 20 operating point, 21 bending) kCurveWeightMm, the reference lines (pens 1
// and 2) kReferenceWeightMm, every other pen (17 axes among them) kAxisWeightMm.
double PaperWeightMm(int pen);

// The weight a line of a pen of that weight is drawn with in the style: dotted lines are
// the grid's and never heavier than kGridWeightMm.
double PaperStrokeWeightMm(double penWeightMm, LineStyle style);

}  // namespace vrk1
