#include "graphics/plot_colours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vrk1 {
namespace {

constexpr std::array<Rgb, kMaxColour + 1> kPalette = {
    kBlack,    // 0: the background colour stands here; never read
    0x000080,  // 1
    0x00FF00,  // 2
    0x00FFFF,  // 3
    0xFF0000,  // 4
    0x800080,  // 5
    0x800000,  // 6
    0xC0C0C0,  // 7
    0xB0B0B0,  // 8
    0x0000FF,  // 9
    0x00FF00,  // 10
    0x00FFFF,  // 11
    0xFF0000,  // 12
    0xFF00FF,  // 13
    0xFFFF00,  // 14
    0xFFFFFF,  // 15
    0x000000,  // 16
};

// CAD colours 0..7 in the window's numbering.
constexpr std::array<int, 8> kCadToWindow = {0, 12, 14, 10, 11, 9, 13, 15};

}  // namespace

Rgb PaletteColour(int n) {
  return n >= 1 && n <= kMaxColour ? kPalette[n] : kBlack;
}

int GetColorTurbo(int n) {
  if (n > 15) n = n % 16 + 1;
  if (n >= 0 && n < static_cast<int>(kCadToWindow.size())) return kCadToWindow[n];
  return n - 7;
}

LineStyle LineStyleOf(long long n) {
  return n >= 0 && n <= 3 ? static_cast<LineStyle>(n) : LineStyle::kSolid;
}

namespace {

// sRGB channel (0..255) to linear light.
double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb rgb) {
  return 0.2126 * Linear((rgb >> 16) & 0xFF) + 0.7152 * Linear((rgb >> 8) & 0xFF) +
         0.0722 * Linear(rgb & 0xFF);
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb PaperColour(Rgb screen) {
  if (ContrastRatio(screen, kPaperWhite) >= kLegibleContrast) return screen;
  const Rgb r = (screen >> 16) & 0xFF, g = (screen >> 8) & 0xFF, b = screen & 0xFF;
  if (r == g && g == b) return kBlack;
  return ((r >> 1) << 16) | ((g >> 1) << 8) | (b >> 1);
}

int VisibleColourNumber(int n, Rgb background) {
  if (n < 1 || n > kMaxColour) return n;
  if (ContrastRatio(PaletteColour(n), background) >= kLegibleContrast) return n;
  // Each colour's counterpart of the other brightness, by hue where the palette has one.
  constexpr std::array<int, kMaxColour + 1> kCounterpart = {
      0,   // background
      11,  // 1 dark blue -> light cyan
      1,   // 2 light green -> dark blue
      9,   // 3 light cyan -> blue
      6,   // 4 red -> dark red
      13,  // 5 purple -> magenta
      12,  // 6 dark red -> red
      16,  // 7 light grey -> black
      16,  // 8 grey -> black
      11,  // 9 blue -> light cyan
      1,   // 10 light green -> dark blue
      9,   // 11 light cyan -> blue
      6,   // 12 red -> dark red
      5,   // 13 magenta -> purple
      6,   // 14 yellow -> dark red
      16,  // 15 white -> black
      15,  // 16 black -> white
  };
  const int counterpart = kCounterpart[n];
  if (ContrastRatio(PaletteColour(counterpart), background) >= kLegibleContrast) {
    return counterpart;
  }
  return ContrastRatio(PaletteColour(16), background) >=
                 ContrastRatio(PaletteColour(15), background)
             ? 16
             : 15;
}

Rgb RgbFromWindowsColour(int colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace vrk1
