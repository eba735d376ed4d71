#pragma once
// Advance widths of the standard PDF font Helvetica in WinAnsiEncoding (Windows-1252),
// from Adobe's published font metrics, so a file can place centred and right-aligned
// texts without the font at hand.
#include <string_view>

namespace vrk1 {

// Helvetica's cap height in thousandths of the font size.
inline constexpr double kHelveticaCapHeight = 718;

// Whether Helvetica in WinAnsiEncoding has a glyph for the Windows-1252 byte.
bool HelveticaHasGlyph(unsigned char byte);
// The width of a Windows-1252 text in thousandths of the font size; bytes without a
// glyph count as the "?" that stands for them.
double HelveticaWidth(std::string_view cp1252);

}  // namespace vrk1
