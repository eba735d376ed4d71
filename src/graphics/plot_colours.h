#pragma once
// The plot window's colour numbers and line styles.
#include <cstdint>

namespace vrk1 {

// 0xRRGGBB.
using Rgb = std::uint32_t;
constexpr Rgb kBlack = 0x000000;

// Highest colour number SetColor accepts; 0 is the background colour.
constexpr int kMaxColour = 16;

// The 16-colour palette, n in 1..16; other numbers give black.
Rgb PaletteColour(int n);

// A CAD colour number in the window's numbering (pens and DXF blocks use CAD numbers).
int GetColorTurbo(int n);

// Line style numbers of records 11; any other number draws solid.
enum class LineStyle : int { kSolid = 0, kDot = 1, kDashDot = 2, kDash = 3 };
LineStyle LineStyleOf(long long n);

// Contrast of two colours as 1 … 21 (the relative luminances of sRGB, (L1 + 0.05) /
// (L2 + 0.05) with L1 the lighter): 3 is the least at which lines and large text read.
double ContrastRatio(Rgb a, Rgb b);

// A Windows colour value (0x00BBGGRR, as the configuration stores colours) as 0xRRGGBB.
Rgb RgbFromWindowsColour(int colour);

// Paper is white, and the background is never printed on it.
constexpr Rgb kPaperWhite = 0xFFFFFF;
// The least contrast a line or large text needs to read.
constexpr double kLegibleContrast = 3.0;

// The colour a screen colour takes on paper and on every page meant for paper (printouts,
// SVG and PDF documents): kept when it reads on white, otherwise darkened (a grey, white
// included, becomes black; a light colour keeps its hue at half its channels, which
// always reads on white).
Rgb PaperColour(Rgb screen);

// A plot window colour number (1..16) that reads on the background: n itself when it
// does, otherwise its counterpart of the palette (dark blue becomes light blue on a dark
// background, yellow becomes dark red on a light one), else black or white.
int VisibleColourNumber(int n, Rgb background);

}  // namespace vrk1
