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

}  // namespace vrk1
